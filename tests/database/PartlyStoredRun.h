#pragma once

#include "FakeDbUi.h"
#include "core/DeviceRecords.h"
#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"
#include "settings/TNastaveni.h"

#include <QList>
#include <QStringList>
#include <cstdint>

// A run of another station into the database of the program folder that
// SKARVO_HOME names, on a connection of its own: each device is saved when
// first heard, with one observation, and the first one is then stored into
// the run's measurement as a device not heard for a while is. The
// measurement records until Stop saves the rest; a run never stopped is left
// as a killed station leaves it. Like a station's, the run is marked on its
// connection, so a window starting meanwhile leaves its rows alone.
class TPartlyStoredRun
{
public:
    TPartlyStoredRun(const QString& name, const QStringList& macs);

    int64_t Measurement() const { return FMeasurement; }
    void Stop();

private:
    TNastaveni FSettings;
    FakeDbUi FUi;
    TDbConnection FConnection { FSettings, FUi };
    TMeasurementStore FStore { FConnection };
    QString FName;
    QList<TScanRlanDevice> FDevices;
    int64_t FMeasurement = -1;
};
