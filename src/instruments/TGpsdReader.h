#pragma once

#include "TInstrumentWorker.h"
#include "core/DeviceRecords.h"

#include <QMutex>
#include <functional>
#include <memory>

class QObject;
class QThread;
class QTcpSocket;
class QTimer;

// The GPS worker that reads positions from gpsd, the daemon that shares a
// receiver among the programs of a Linux machine, by its JSON protocol over
// TCP: it asks for reports (?WATCH) and turns each TPV report into the same
// fix the serial reader makes of a $GPRMC sentence. The setup text is
// "host:port" (TGpsdSetup).
//
// A connection counts as made once gpsd has greeted (its VERSION report);
// until then the open is under way. Why the last connection failed or ended
// stays readable (Problem) until one is made again. A lost connection
// clears the fix, as a port error does for the serial reader; the owner
// opens again. Threads: the socket lives on a thread of its own with an
// event loop; every public method may be called from any other thread and
// returns once that thread has done it. The update callback runs on the
// worker's thread after every fix or loss of the fix.
class TGpsdReader final : public TInstrumentWorker
{
public:
    using TUpdateDataProcedure = std::function<void()>;

    // How long gpsd may take to accept a connection and greet.
    static constexpr int kAnswerTimeOutMs = 3000;

    enum class TProblem {
        None,
        // Nothing listens there: gpsd does not run.
        Refused,
        HostNotFound,
        // No greeting within kAnswerTimeOutMs.
        NoAnswer,
        // Something else answers there.
        NotGpsd,
        // The connection ended (gpsd stopped, or closed it before greeting).
        Lost,
    };

    TGpsdReader();
    ~TGpsdReader() override;
    TGpsdReader(const TGpsdReader&) = delete;
    TGpsdReader& operator=(const TGpsdReader&) = delete;

    void Start() override;
    void Terminate() override;
    bool IsRunning() const override;
    bool Connected() const override;
    bool SourceConfigured(const QString& setupText) const override;
    bool SourcePresent(const QString& setupText) const override;
    // An open already under way to the same place goes on.
    void Open(const QString& setupText) override;
    void Close() override;
    bool OpensAtOnce() const override { return false; }
    // An open is still under way: neither a success nor a failure yet.
    bool Opening() const;

    // Set it before Start.
    void SetUpdateDataProcedure(TUpdateDataProcedure procedure);
    // The last fix; all zero when there is none.
    TGPRMCData GPSData() const;
    TProblem Problem() const;

private:
    enum class TLinkState { Closed, Opening, Watching };

    void RunOnWorker(const std::function<void()>& action) const;
    void OpenOnWorker(const QString& host, int port);
    void CloseOnWorker();
    void Greeted();
    void ReadLines();
    void Fail(TProblem problem);
    void Publish(const TGPRMCData& fix);
    void SetState(TLinkState state);

    std::unique_ptr<QThread> FThread;
    // Live on the worker thread.
    QObject* FContext = nullptr;
    QTcpSocket* FSocket = nullptr;
    QTimer* FAnswerTimer = nullptr;
    QString FHost;
    int FPort = 0;

    // Guards the fields below.
    mutable QMutex FLock;
    TLinkState FState = TLinkState::Closed;
    TProblem FProblem = TProblem::None;
    bool FRunning = false;
    bool FTerminated = false;
    TGPRMCData FGPSData;
    TUpdateDataProcedure FUpdateDataProcedure;
};
