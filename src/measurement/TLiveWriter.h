#pragma once

#include "IDevicePersistence.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbAttachment.h"

#include <QStringList>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class DbDevicePersistence;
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
class TLiveWriter final : public IDevicePersistence
{
public:
    // readers: the same database on the user-interface thread, for vendor names.
    TLiveWriter(TDbConnection& connection, TMeasurementStore& store, DbDevicePersistence& readers);
    ~TLiveWriter() override;
    TLiveWriter(const TLiveWriter&) = delete;
    TLiveWriter& operator=(const TLiveWriter&) = delete;

    void SaveNewArrayDeviceToDatabase(TScanRlanDevice& device) override;
    void SaveRlanRecordsToDatabase(const TScanRlanDevice& device) override;
    void ImproveDeviceRow(const TScanRlanDevice& device) override;
    std::vector<int64_t> CommitCycle() override;
    QString GetMacVendor(const QString& mac) override;

    // Waits until every handed-over cycle is committed, then closes the
    // writer's connection (the next cycle opens it again): before the end of
    // a run is saved and before the database is disconnected. The result is
    // as CommitCycle's.
    std::vector<int64_t> Finish();

private:
    enum class TKind { NewDevice, Improvement, Observations };
    struct TWrite
    {
        TKind Kind;
        TNewDeviceWrite NewDevice;
        TScanRlanDevice Device;
    };
    struct TWorkerDatabase;

    void Run();
    void WriteCycle(std::vector<TWrite>& cycle, const TFbConnectParams& params);
    void WaitUntilIdle(std::unique_lock<std::mutex>& lock);
    std::vector<int64_t> TakeResults(std::unique_lock<std::mutex>& lock);

    TDbConnection& FConnection;
    TMeasurementStore& FStore;
    DbDevicePersistence& FReaders;
    // The cycle being gathered on the user-interface thread.
    std::vector<TWrite> FCycle;
    bool FLookedUp = false;

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::optional<std::vector<TWrite>> FHandedOver;
    TFbConnectParams FParams;
    bool FBusy = false;
    bool FCloseRequested = false;
    bool FStop = false;
    std::vector<int64_t> FLost;
    QStringList FErrors;
    // Used by the writer thread only.
    std::unique_ptr<TWorkerDatabase> FWorkerDatabase;
    std::thread FThread;
};
