/*
 * Builds a run that saves each device the moment it is heard and stores the first device into its
 * measurement as an idle one; Stop then saves the remaining devices and clears the run's mark. The
 * MAC list must not be empty, because the first device is read through front().
 */
#include "PartlyStoredRun.h"

#include "database/DbWork.h"
#include "database/TNoWorkProgress.h"

#include <span>
#include <stdexcept>

namespace {

TScanRlanDevice HeardDevice(const QString& mac)
{
    TScanRlanDevice device;
    device.Mac = mac;
    device.Freq = 5180;
    device.Level = -70;
    device.Date = QDate::currentDate();
    device.Online = true;
    device.RlanRecords[0] = TRlanRecord { QStringLiteral("W"), QStringLiteral("net"), QString(), device.Freq,
        0, device.Level, -95, 25, 14.42, 50.08, 'E', 'N', device.Date, QTime(10, 0) };
    device.RlanRecordsCounter = 1;
    return device;
}

} // namespace

TPartlyStoredRun::TPartlyStoredRun(const QString& name, const QStringList& macs)
    : FName(name)
{
    FSettings.Load();
    if (!FConnection.ConnectToDatabase(false))
        throw std::runtime_error(FConnection.LastError().toStdString());
    // A run starts on a fresh working transaction, marked for the other stations.
    CommitWork(&FConnection.ibtrPracovni, true);
    FStore.MarkRunInProgress(true);
    for (const QString& mac : macs) {
        FDevices << HeardDevice(mac);
        FStore.SaveNewArrayDeviceToDatabase(FDevices.back());
        FStore.SaveRlanRecordsToDatabase(FDevices.back());
        // A zero counter marks that no observations are left pending in memory after the save
        // above.
        FDevices.back().RlanRecordsCounter = 0;
    }
    FStore.CommitLiveWork();
    const int64_t idle = FDevices.front().DbID;
    // A one-element span over the first device's database id; the returned measurement id is what
    // Measurement() reports.
    FMeasurement = FStore.StoreIdleDevices(std::span(&idle, 1), FName, -1);
    FDevices.front().StoredAsIdle = true;
    FDevices.front().Online = false;
}

void TPartlyStoredRun::Stop()
{
    TNoWorkProgress progress;
    FStore.SaveAllMeasurementData(progress, std::span(FDevices.data(), FDevices.size()), FName);
    FStore.MarkRunInProgress(false);
}
