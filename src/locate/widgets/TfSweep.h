#pragma once

#include "locate/TRotatorSweep.h"

#include <QDialog>

class QLabel;
class QPushButton;
class ScanDeviceList;
class TPolarPlot;

// "Otočení antény": turns the rotator once round while the radio scans and
// plots the selected device's level against azimuth, the best bearing
// marked; at the end the antenna points the best way and the next
// observation is stored with that bearing. Closing stops the sweep.
class TfSweep : public QDialog
{
    Q_OBJECT

public:
    // combinedAzimuth: observations carry compass + rotator azimuths; without
    // them a sweep would record the car's heading only and does not start.
    TfSweep(const ScanDeviceList& table, int ArrayID, TSweepRotator rotator, bool combinedAzimuth,
        QWidget* parent = nullptr);

    // After each scan cycle.
    void TakeCycle();
    const TRotatorSweep& Sweep() const { return FSweep; }

    QLabel* lblSweepDevice;
    QLabel* lblSweepState;
    QLabel* lblSweepBest;
    TPolarPlot* pltSweep;
    QPushButton* btnSweepStop;

protected:
    void done(int result) override;

private:
    void ShowState();

    const ScanDeviceList& FTable;
    int FArrayID;
    TRotatorSweep FSweep;
};
