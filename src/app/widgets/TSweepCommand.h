#pragma once

#include "locate/widgets/TfSweep.h"

#include <QObject>
#include <QPointer>

class QWidget;
class ScanDeviceList;
class TLiveLocate;
class TNastaveni;
class TWorkerSupervisor;

// The button "Otočit anténu dokola" under the selected-device panel: checks
// that the rotator answers, then opens the sweep window for the selected
// device and feeds it every scan cycle. The turns go through the rotator
// driver, recorded as the window's job like a turn from the menu.
class TSweepCommand : public QObject
{
    Q_OBJECT

public:
    TSweepCommand(TWorkerSupervisor& supervisor, TNastaveni& settings, const ScanDeviceList& table,
        TLiveLocate& live, QWidget* mainWindow);

    void ShowSweep(int ArrayID);
    // The open sweep window, if any.
    TfSweep* Window() const { return FWindow; }

private:
    TWorkerSupervisor& FSupervisor;
    TNastaveni& FSettings;
    const ScanDeviceList& FTable;
    QWidget* FMainWindow;
    QPointer<TfSweep> FWindow;
};
