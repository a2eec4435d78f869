#include "TLiveWriter.h"

#include "DbDevicePersistence.h"
#include "core/QuietErrorLog.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/TDbOutage.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Stations that improve the same stored row at once: a few of them meet
// another's commit in each round.
constexpr int kContendedRounds = 10;
// A cycle handed over while a block of idle devices is stored waits for it:
// small blocks keep the writer from falling behind.
constexpr size_t kIdleBlockDevices = 16;

} // namespace

// The writer's own connection, opened when a cycle arrives and closed when
// asked to or after a failed commit (the connection may be broken).
struct TLiveWriter::TWorkerDatabase
{
    TWorkerDatabase(const TDbConnection& main, const TFbConnectParams& params)
        : Connection(main.Settings(), main.Ui())
        , Store(Connection)
        , Writes(Connection, Store)
    {
        Connection.ibdTovrelDb.Attach(params);
        Connection.ibtrHlavni.Start();
        Connection.ibtrPracovni.Start();
    }

    TDbConnection Connection;
    TMeasurementStore Store;
    DbDevicePersistence Writes;
};

TLiveWriter::TLiveWriter(
    TDbConnection& connection, TMeasurementStore& store, DbDevicePersistence& readers, TDbOutage& outage)
    : FConnection(connection)
    , FStore(store)
    , FReaders(readers)
    , FOutage(outage)
    , FThread([this] { Run(); })
{
}

TLiveWriter::~TLiveWriter()
{
    try {
        Finish();
    } catch (const std::exception& error) {
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FStop = true;
    }
    FChanged.notify_all();
    FThread.join();
}

void TLiveWriter::SaveNewArrayDeviceToDatabase(TScanRlanDevice& device)
{
    if (!Available())
        return;
    TNewDeviceWrite write = TNewDeviceWrite::Nothing;
    try {
        write = FStore.AssociateNewDevice(device);
    } catch (const std::exception& error) {
        // The entry waits in the live table for the database to come back.
        if (FOutage.Notice(error))
            return;
        throw;
    }
    FLookedUp = true;
    device.DbSaved = true;
    FCycle.push_back({ TKind::NewDevice, write, device });
}

void TLiveWriter::SaveRlanRecordsToDatabase(const TScanRlanDevice& device)
{
    if (device.RlanRecordsCounter <= 0)
        return;
    // Without a row of its own the entry's DbID (-1) would name row 1 of SEZNAM.
    if (!device.DbSaved)
        throw std::logic_error("observations of a device that has no row");
    FCycle.push_back({ TKind::Observations, TNewDeviceWrite::Nothing, device });
}

void TLiveWriter::ImproveDeviceRow(const TScanRlanDevice& device)
{
    FCycle.push_back({ TKind::Improvement, TNewDeviceWrite::Nothing, device });
}

bool TLiveWriter::StoreIdleDevice(const TScanRlanDevice& device)
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        if (!FRun)
            return false;
    }
    // Only a row of its own: a device tied to an earlier measurement's row
    // has no place in this run's.
    if (!device.DbSaved || device.DbID <= 0)
        return false;
    FCycle.push_back({ TKind::IdleDevice, TNewDeviceWrite::Nothing, device });
    return true;
}

void TLiveWriter::BeginRun(const QString& measName)
{
    std::unique_lock<std::mutex> lock(FMutex);
    WaitUntilIdle(lock);
    FChanged.wait(lock, [this] { return !FStoringIdle; });
    FRun = measName;
    FIdleKeys.clear();
    FRunMeasurement = -1;
}

void TLiveWriter::EndRun()
{
    std::unique_lock<std::mutex> lock(FMutex);
    WaitUntilIdle(lock);
    FChanged.wait(lock, [this] { return !FStoringIdle; });
    FRun.reset();
    FIdleKeys.clear();
    FRunMeasurement = -1;
}

QString TLiveWriter::GetMacVendor(const QString& mac)
{
    return FReaders.GetMacVendor(mac);
}

bool TLiveWriter::Available() const
{
    // The writer's own failure reaches the outage at the next CommitCycle.
    return !FOutage.IsLost();
}

std::vector<int64_t> TLiveWriter::CommitCycle()
{
    std::unique_lock<std::mutex> lock(FMutex);
    if (!FCycle.empty()) {
        WaitUntilIdle(lock);
        FHandedOver.push_back(std::move(FCycle));
        FCycle.clear();
        FParams = FConnection.ConnectParams(FConnection.DatabaseName());
        FChanged.notify_all();
    }
    return TakeResults(lock);
}

std::vector<int64_t> TLiveWriter::Finish()
{
    CommitCycle();
    // The association reads of the run share one snapshot of the stored
    // rows (a commit per cycle would cost the window a disk flush; only this
    // run's writer changes those rows meanwhile); the run's end ends it.
    if (FLookedUp && FConnection.DbIsConnected())
        try {
            CommitWork(&FConnection.ibtrPracovni, true);
        } catch (const std::exception& error) {
            if (!FOutage.Notice(error))
                throw;
        }
    FLookedUp = false;
    std::unique_lock<std::mutex> lock(FMutex);
    WaitUntilIdle(lock);
    FCloseRequested = true;
    FChanged.notify_all();
    FChanged.wait(lock, [this] { return !FCloseRequested; });
    return TakeResults(lock);
}

void TLiveWriter::Resume()
{
    {
        const std::lock_guard<std::mutex> lock(FMutex);
        FOutOfReach = false;
        // The writer's connection may have broken unseen: it starts afresh.
        FCloseRequested = true;
    }
    FChanged.notify_all();
}

bool TLiveWriter::HoldsUnwritten()
{
    const std::lock_guard<std::mutex> lock(FMutex);
    return FBusy || !FHandedOver.empty();
}

void TLiveWriter::WaitUntilIdle(std::unique_lock<std::mutex>& lock)
{
    // In an outage the kept cycles wait for Resume, not the window for them.
    FChanged.wait(lock, [this] { return FOutOfReach || (!FBusy && FHandedOver.empty()); });
}

std::vector<int64_t> TLiveWriter::TakeResults(std::unique_lock<std::mutex>& lock)
{
    std::vector<int64_t> lost = std::exchange(FLost, {});
    const QStringList errors = std::exchange(FErrors, {});
    const std::optional<TFbError> outage = std::exchange(FOutageError, std::nullopt);
    lock.unlock();
    for (const QString& error : errors)
        WriteErrorLogQuietly(error);
    if (outage)
        FOutage.Notice(*outage);
    return lost;
}

void TLiveWriter::Run()
{
    std::unique_lock<std::mutex> lock(FMutex);
    for (;;) {
        FChanged.wait(lock, [this] {
            return FStop || (!FHandedOver.empty() && !FOutOfReach) || FCloseRequested || IdleBlockWaiting();
        });
        if (!FHandedOver.empty() && !FOutOfReach) {
            std::vector<TWrite> cycle = std::move(FHandedOver.front());
            FHandedOver.pop_front();
            FBusy = true;
            const TFbConnectParams params = FParams;
            const std::optional<QString> run = FRun;
            lock.unlock();
            const bool written = WriteCycle(cycle, params, run);
            lock.lock();
            if (!written) {
                for (TWrite& write : cycle)
                    write.Again = true;
                FHandedOver.push_front(std::move(cycle));
                FOutOfReach = true;
            }
            FBusy = false;
        } else if (FCloseRequested) {
            lock.unlock();
            FWorkerDatabase.reset();
            lock.lock();
            FCloseRequested = false;
        } else if (IdleBlockWaiting()) {
            // Between cycles: a cycle handed over meanwhile waits for one block at most.
            FStoringIdle = true;
            const QString run = *FRun;
            lock.unlock();
            QStringList errors;
            StoreIdleBlock(run, errors);
            lock.lock();
            FErrors << errors;
            FStoringIdle = false;
        } else {
            break;
        }
        FChanged.notify_all();
    }
    lock.unlock();
    FWorkerDatabase.reset();
}

void TLiveWriter::WriteNewDeviceOnce(const TWrite& write)
{
    try {
        FWorkerDatabase->Store.WriteNewDevice(write.Device, write.NewDevice);
    } catch (const TFbError& error) {
        // A disk that filled up can fail a commit that the engine kept all
        // the same: the row written then is the row written now.
        if (!write.Again || !error.IsKeyConflict())
            throw;
    }
}

bool TLiveWriter::ImprovesStoredRow(const TWrite& write)
{
    return write.Kind == TKind::Improvement
        || (write.Kind == TKind::NewDevice && write.NewDevice == TNewDeviceWrite::ImproveStoredRow);
}

void TLiveWriter::WriteOne(const TWrite& write)
{
    switch (write.Kind) {
    case TKind::NewDevice:
        WriteNewDeviceOnce(write);
        break;
    case TKind::Improvement:
        FWorkerDatabase->Writes.ImproveDeviceRow(write.Device);
        break;
    case TKind::Observations:
        FWorkerDatabase->Store.SaveRlanRecordsToDatabase(write.Device);
        break;
    case TKind::IdleDevice:
        // Stored between cycles (StoreIdleBlock).
        break;
    }
}

QString TLiveWriter::FailureText(const TWrite& write, const std::exception& error)
{
    return QStringLiteral("Live write of [%1] failed: %2")
        .arg(write.Device.Mac, QString::fromUtf8(error.what()));
}

void TLiveWriter::ImproveAgain(std::vector<const TWrite*> contended, QStringList& errors)
{
    // On a fresh snapshot the other station's values are seen, and an
    // improvement takes the row only when it is still the stronger one. The
    // cycle is committed already: whatever fails now fails alone.
    for (int round = 1; !contended.empty(); ++round) {
        std::vector<const TWrite*> again;
        try {
            for (const TWrite* write : contended)
                try {
                    WriteOne(*write);
                } catch (const std::exception& error) {
                    if (IsDatabaseUnavailable(error))
                        throw;
                    if (IsConcurrentWrite(error) && round < kContendedRounds)
                        again.push_back(write);
                    else
                        errors << FailureText(*write, error);
                }
            FWorkerDatabase->Store.CommitLiveWork();
        } catch (const std::exception& error) {
            // The next cycle finds out whether the database is gone.
            for (const TWrite* write : contended)
                errors << FailureText(*write, error);
            FWorkerDatabase.reset();
            return;
        }
        contended = std::move(again);
    }
}

bool TLiveWriter::WriteCycle(
    std::vector<TWrite>& cycle, const TFbConnectParams& params, const std::optional<QString>& run)
{
    std::vector<int64_t> written;
    std::vector<int64_t> idle;
    std::vector<int64_t> lost;
    QStringList errors;
    const auto lose = [&](int64_t key) {
        if (key > 0)
            lost.push_back(key);
    };
    try {
        if (!FWorkerDatabase)
            FWorkerDatabase = std::make_unique<TWorkerDatabase>(FConnection, params);
        // Improvements of a stored row that another station improved in the
        // same moment; they are made again once this cycle is committed.
        std::vector<const TWrite*> contended;
        for (TWrite& write : cycle) {
            const int64_t key = write.Device.DbID;
            // Nothing goes under a row that did not make it.
            if (std::find(lost.begin(), lost.end(), key) != lost.end())
                continue;
            if (write.Kind == TKind::IdleDevice) {
                idle.push_back(key);
                continue;
            }
            try {
                WriteOne(write);
                if (write.Kind == TKind::NewDevice && key > 0)
                    written.push_back(key);
            } catch (const std::exception& error) {
                if (IsDatabaseUnavailable(error))
                    throw;
                if (ImprovesStoredRow(write) && IsConcurrentWrite(error)) {
                    contended.push_back(&write);
                    continue;
                }
                errors << FailureText(write, error);
                if (write.Kind == TKind::NewDevice)
                    lose(key);
            }
        }
        FWorkerDatabase->Store.CommitLiveWork();
        ImproveAgain(std::move(contended), errors);
        if (run)
            FIdleKeys.insert(FIdleKeys.end(), idle.begin(), idle.end());
    } catch (const std::exception& error) {
        // Nothing of the cycle was committed: it is written again whole.
        if (KeptForOutage(error))
            return false;
        errors << QStringLiteral("Scan cycle not stored: ") + QString::fromUtf8(error.what());
        for (const int64_t key : written)
            lose(key);
    }
    const std::lock_guard<std::mutex> guard(FMutex);
    FLost.insert(FLost.end(), lost.begin(), lost.end());
    FErrors << errors;
    return true;
}

bool TLiveWriter::IdleBlockWaiting() const
{
    return FRun && !FIdleKeys.empty() && !FOutOfReach && FWorkerDatabase;
}

bool TLiveWriter::KeptForOutage(const std::exception& error)
{
    FWorkerDatabase.reset();
    if (!IsDatabaseUnavailable(error))
        return false;
    const std::lock_guard<std::mutex> guard(FMutex);
    FOutageError = dynamic_cast<const TFbError&>(error);
    return true;
}

void TLiveWriter::StoreIdleBlock(const QString& run, QStringList& errors)
{
    const auto end
        = FIdleKeys.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(FIdleKeys.size(), kIdleBlockDevices));
    const std::vector<int64_t> block(FIdleKeys.begin(), end);
    try {
        FRunMeasurement = FWorkerDatabase->Store.StoreIdleDevices(block, run, FRunMeasurement);
    } catch (const std::exception& error) {
        if (KeptForOutage(error)) {
            // The block waits with the cycles for the database.
            const std::lock_guard<std::mutex> guard(FMutex);
            FOutOfReach = true;
            return;
        }
        // Still temporary: the end of the run stores them.
        errors << QStringLiteral("Idle devices not stored yet: ") + QString::fromUtf8(error.what());
    }
    FIdleKeys.erase(FIdleKeys.begin(), end);
}
