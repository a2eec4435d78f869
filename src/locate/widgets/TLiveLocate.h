#pragma once

#include "locate/TLiveBearings.h"

#include <QObject>

class QLabel;
class ScanDeviceList;
class TNastaveni;

// The live estimate of the selected device: a line under the selected-device
// panel, renewed after every scan cycle and when another row is focused.
class TLiveLocate : public QObject
{
    Q_OBJECT

public:
    TLiveLocate(const ScanDeviceList& table, const TNastaveni& settings, QWidget* labelParent);

    QLabel* Label() const { return lblVybranyOdhad; }
    // After each scan cycle.
    void TakeCycle();
    void ShowDevice(int ArrayID);
    // A new run: nothing known, nothing shown.
    void Clear();

private:
    void Refresh();

    const ScanDeviceList& FTable;
    const TNastaveni& FSettings;
    TLiveBearings FBearings;
    QLabel* lblVybranyOdhad;
    int FShown = -1;
};
