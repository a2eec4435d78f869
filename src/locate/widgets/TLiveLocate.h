#pragma once

#include "locate/TLiveBearings.h"

#include <QObject>

class QLabel;
class QPushButton;
class ScanDeviceList;
class TNastaveni;

// The live estimate of the selected device: a line under the selected-device
// panel, renewed after every scan cycle and when another row is focused,
// with the button that turns the antenna round for the selected device.
class TLiveLocate : public QObject
{
    Q_OBJECT

public:
    TLiveLocate(const ScanDeviceList& table, const TNastaveni& settings, QWidget* labelParent);

    // The line and the button, in a row of their own.
    QWidget* Row() const { return FRow; }
    QLabel* Label() const { return lblVybranyOdhad; }
    QPushButton* SweepButton() const { return btnRotatorSweep; }
    // After each scan cycle.
    void TakeCycle();
    void ShowDevice(int ArrayID);
    // The estimate of the device shown.
    TTransmitterEstimate Estimate() const;
    // A new run: nothing known, nothing shown.
    void Clear();

signals:
    void CycleTaken();
    void SweepRequested(int ArrayID);

private:
    void Refresh();

    const ScanDeviceList& FTable;
    const TNastaveni& FSettings;
    TLiveBearings FBearings;
    QWidget* FRow;
    QLabel* lblVybranyOdhad;
    QPushButton* btnRotatorSweep;
    int FShown = -1;
};
