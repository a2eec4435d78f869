#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>

#include "TComPortSetup.h"
#include "TInstrumentWorker.h"

class QSerialPort;
class QThread;

// How the last open or read of the port ended.
enum class TComResult { Success, Timeout, PortError };

// Base of the serial instrument workers: owns the port, reads one CR LF line
// after another on its own thread and hands each to the subclass.
//
// Threads: the QSerialPort lives on the worker thread and is touched only
// there. The worker thread exists from construction to destruction; Start()
// only lets its read loop begin. OpenComPort and CloseComPort may be called
// from any thread: they are handed to the worker and waited for (a read in
// progress is checked every few ms, so the wait is short), or run directly
// when called on the worker thread (from ProcessData or the update
// callback). Do not call them while holding a lock the update callback takes.
class TComThread : public TInstrumentWorker
{
public:
    using TUpdateDataProcedure = std::function<void()>;

    // The read timeout the instruments are opened with.
    static constexpr int kComTimeOut = 1000;

    TComThread(const TComThread&) = delete;
    TComThread& operator=(const TComThread&) = delete;
    // Stops the worker and closes the port when open.
    ~TComThread() override;

    // Lets the read loop begin (the worker is created suspended).
    void Start() override;
    // Asks the read loop to end; IsRunning turns false once it has.
    void Terminate() override;
    bool IsRunning() const override;
    bool Connected() const override;

    // Called on the worker thread after every handled line; set it before Start.
    void SetUpdateDataProcedure(TUpdateDataProcedure procedure);

    // Opens and configures the port (closing it first when open); Connected
    // tells the outcome and ComStringData the layer's message on failure.
    // stopBits is a TStopBitsCode; parity a letter N, O, E, M or S.
    void OpenComPort(const QString& port, int timeOut, int baudRate, int dataBits, int stopBits, QChar parity,
        bool softFlow, bool hardFlow);
    // The same from a parsed setup text; a setup whose numbers are not
    // integers fails like a refused parameter.
    void OpenComPort(const TComPortSetup& setup, int timeOut = kComTimeOut);
    void CloseComPort();

    // The setup text is the port setup text (TComPortSetup).
    bool SourceConfigured(const QString& setupText) const override;
    bool SourcePresent(const QString& setupText) const override;
    void Open(const QString& setupText) override;
    void Close() override;

    // The last line read, or the layer's message of the last failed read or open.
    QString ComStringData() const;
    // In the update callback (worker thread): the pass brought a reading of
    // the instrument or a port error, not only a timeout or another line.
    bool NewReading() const { return FNewReading; }

protected:
    TComThread();

    // Every final subclass calls this first in its destructor, so that the
    // worker no longer calls its overrides.
    void ShutDown();

    // Before every read (the rotator sends its commands here).
    virtual void BeforeRead() { }
    // After every read: the instrument handles ComStringData.
    virtual void ProcessData() { }

    // The last read or open ended in a port error (not a timeout).
    bool PortErrorOccurred() const;
    // Writes text followed by CR LF; worker thread only.
    void WriteCommand(const QByteArray& command);
    void CallUpdateDataProcedure(bool newReading);
    // The last read ended in a timeout.
    bool TimedOut() const;

    // Guards FIsRunnig, FComConnected, FComStringData, the callback and the
    // subclasses' shared fields. Never held while the port is used.
    mutable QMutex FMyCS;

private:
    enum class TLoopState { Running, Idle, ShuttingDown };

    void WorkerMain();
    void RunPass();
    // Reads one line into FComStringData; false when the port was closed or
    // reopened meanwhile (or the worker stops), and the pass is abandoned.
    bool ReadData();
    void OpenOnWorker(const TComPortSetup& setup, int timeOut);
    void CloseOnWorker();
    QString ConfigureFailure(const TComPortSetup& setup);
    void SetResult(TComResult result, const QString& text);
    void SetConnected(bool connected);

    void RunOnWorker(const std::function<void()>& action);
    void ServeRequests();
    bool RequestsPending();
    TLoopState LoopState();
    void WaitForWork(int milliseconds);

    std::unique_ptr<QThread> FThread;
    QSerialPort* FComPort = nullptr;

    // Under FMyCS.
    bool FIsRunnig = false;
    bool FComConnected = false;
    QString FComStringData;
    TUpdateDataProcedure FUpdateDataProcedure;

    // Worker thread only.
    int FComTimeOut = kComTimeOut;
    TComResult FLastResult = TComResult::Success;
    bool FNewReading = false;
    QByteArray FReceived;
    uint64_t FPortGeneration = 0;

    // Loop control and the requests handed to the worker.
    std::mutex FControlLock;
    std::condition_variable FWake;
    std::deque<std::packaged_task<void()>> FRequests;
    bool FStarted = false;
    bool FTerminated = false;
    bool FShuttingDown = false;
    bool FWakeUp = false;
};
