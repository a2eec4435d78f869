#pragma once

#include "IDevicePersistence.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbError.h"

#include <QStringList>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class DbDevicePersistence;
class TDbOutage;
class TDbConnection;

// The live table's database writes, done on a thread of their own so that
// the window never waits for a commit. The user-interface thread still finds
// each new entry's row (the association reads and the new key), so DbID and
// RefDbID are known at once; the writes of one scan cycle are then handed
// over together and the writer runs them on its own connection, each kept
// whole or undone, in one transaction with one commit. A cycle is handed
// over only when the one before it is committed, so a crash loses at most
// the cycle being written and the unflushed buffers.
//
// Rows that did not make it (a failed write or commit) are reported by key
// at the next CommitCycle or Finish; the live table stores those entries
// again. Errors are logged.
//
// A cycle that fails because the database is out of reach (the server went
// away, the disk is full) is kept, whole and in order with those handed over
// after it, and written again once the outage has ended (Resume); until
// then the writer is not Available and the live table keeps what comes in.
// Only the few cycles handed over before the outage was noticed wait here.
//
// An improvement of a stored row that another station recording into the
// same server database made first in the same moment (an update conflict)
// is made again right after the cycle's commit, in a transaction of its
// own, and still only when it is the stronger hearing.
//
// During a named run (BeginRun) the devices the live table hands over as
// idle are stored into the run's measurement as the drive goes on, a block
// at a time between cycles while the writer's connection is open
// (TMeasurementStore::StoreIdleDevices), so that the end of the run moves
// only what is left. In an outage they wait with
// the cycles; a block that fails otherwise is logged and left to the end
// of the run.
class TLiveWriter final : public IDevicePersistence
{
public:
    // readers: the same database on the user-interface thread, for vendor
    // names; outage: told when the writer's connection is lost.
    TLiveWriter(TDbConnection& connection, TMeasurementStore& store, DbDevicePersistence& readers, TDbOutage& outage);
    ~TLiveWriter() override;
    TLiveWriter(const TLiveWriter&) = delete;
    TLiveWriter& operator=(const TLiveWriter&) = delete;

    void SaveNewArrayDeviceToDatabase(TScanRlanDevice& device) override;
    void SaveRlanRecordsToDatabase(const TScanRlanDevice& device) override;
    void ImproveDeviceRow(const TScanRlanDevice& device) override;
    bool StoreIdleDevice(const TScanRlanDevice& device) override;
    std::vector<int64_t> CommitCycle() override;
    QString GetMacVendor(const QString& mac) override;
    bool Available() const override;

    // Waits until every handed-over cycle is committed, then closes the
    // writer's connection (the next cycle opens it again): before the end of
    // a run is saved and before the database is disconnected. In an outage
    // it waits for nothing and the kept cycles stay kept. The result is as
    // CommitCycle's.
    std::vector<int64_t> Finish();
    // A run of that measurement name begins, or the run ended (stored, or
    // left for the next start): idle devices are stored as it goes only in
    // between.
    void BeginRun(const QString& measName);
    void EndRun();
    // The database answers again: the kept cycles are written, in order.
    void Resume();
    // Cycles wait for the database (an outage).
    bool HoldsUnwritten();

private:
    enum class TKind { NewDevice, Improvement, Observations, IdleDevice };
    struct TWrite
    {
        TKind Kind;
        TNewDeviceWrite NewDevice;
        TScanRlanDevice Device;
        // Written again after an outage.
        bool Again = false;
    };
    struct TWorkerDatabase;

    void Run();
    // False when the database was out of reach: the cycle is to be written
    // again whole (as a rule nothing of it was kept; see WriteNewDeviceOnce).
    bool WriteCycle(std::vector<TWrite>& cycle, const TFbConnectParams& params, const std::optional<QString>& run);
    // Idle devices wait, the writer's connection is open and nothing keeps
    // them back; under the lock, on the writer's thread.
    bool IdleBlockWaiting() const;
    // One block of the idle devices; when the database went out of reach
    // the block waits for Resume.
    void StoreIdleBlock(const QString& run, QStringList& errors);
    // The writer's connection is dropped after a failure; true when the
    // database was out of reach (the error is kept for the outage).
    bool KeptForOutage(const std::exception& error);
    // On the writer's thread; a cycle written again finds its new rows
    // where its first try may have left them.
    void WriteNewDeviceOnce(const TWrite& write);
    void WriteOne(const TWrite& write);
    // Changes a row of an earlier measurement, which other stations
    // recording into the same server database may change at the same time.
    static bool ImprovesStoredRow(const TWrite& write);
    // The improvements that met another station's, after the cycle's commit.
    void ImproveAgain(std::vector<const TWrite*> contended, QStringList& errors);
    static QString FailureText(const TWrite& write, const std::exception& error);
    void WaitUntilIdle(std::unique_lock<std::mutex>& lock);
    std::vector<int64_t> TakeResults(std::unique_lock<std::mutex>& lock);

    TDbConnection& FConnection;
    TMeasurementStore& FStore;
    DbDevicePersistence& FReaders;
    TDbOutage& FOutage;
    // The cycle being gathered on the user-interface thread.
    std::vector<TWrite> FCycle;
    bool FLookedUp = false;

    std::mutex FMutex;
    std::condition_variable FChanged;
    // Handed over and not committed yet, oldest first; the writer takes
    // the first one out while it writes it.
    std::deque<std::vector<TWrite>> FHandedOver;
    TFbConnectParams FParams;
    // Busy with a cycle; storing a block of idle devices.
    bool FBusy = false;
    bool FStoringIdle = false;
    // The database was out of reach: nothing is written until Resume.
    bool FOutOfReach = false;
    std::optional<TFbError> FOutageError;
    bool FCloseRequested = false;
    // The name of the run under way, when one is.
    std::optional<QString> FRun;
    bool FStop = false;
    std::vector<int64_t> FLost;
    QStringList FErrors;
    // Used by the writer thread only (and while it is idle, by BeginRun and
    // EndRun).
    std::unique_ptr<TWorkerDatabase> FWorkerDatabase;
    // Idle devices of the run waiting to be stored, and the run's
    // measurement once the first of them is.
    std::deque<int64_t> FIdleKeys;
    int64_t FRunMeasurement = -1;
    std::thread FThread;
};
