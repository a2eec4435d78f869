/*
 * Runs a serial instrument on one dedicated thread. WorkerMain serves queued requests, then, while
 * started and connected, runs a pass of BeforeRead, ReadData and ProcessData, sleeping up to 50 ms
 * between passes. Other threads reach the port through RunOnWorker, which queues a packaged task
 * under FControlLock, wakes the loop and blocks until the task has run. ReadData waits in 20 ms
 * slices and serves requests between them, noticing a close or reopen through FPortGeneration.
 */
#include "TComThread.h"

#include "SerialPortList.h"

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QSerialPort>
#include <QThread>
#include <algorithm>
#include <chrono>

namespace {

// Sleep between two passes of the read loop.
constexpr int kPassSleepMs = 50;
// A read waits in slices this long, so that requests from other threads
// (closing the port, stopping) are served while it waits.
constexpr int kReadSliceMs = 20;
// A line longer than this without CR LF is not an instrument's line.
constexpr qsizetype kMaxLineLength = 4096;

const QString kTimeoutText = QStringLiteral("Operation timed out");
const QString kBufferExceededText = QStringLiteral("Maximal buffer length exceeded");

// Only NoError and TimeoutError are not port errors; every other error code maps to PortError.
TComResult ResultOf(QSerialPort::SerialPortError error)
{
    switch (error) {
    case QSerialPort::NoError:
        return TComResult::Success;
    case QSerialPort::TimeoutError:
        return TComResult::Timeout;
    default:
        return TComResult::PortError;
    }
}

// Only the first letter of the parity text reaches here; N, an empty QChar or any unknown letter
// gives no parity.
QSerialPort::Parity ParityOf(QChar letter)
{
    switch (letter.unicode()) {
    case 'O':
        return QSerialPort::OddParity;
    case 'E':
        return QSerialPort::EvenParity;
    case 'M':
        return QSerialPort::MarkParity;
    case 'S':
        return QSerialPort::SpaceParity;
    default:
        return QSerialPort::NoParity;
    }
}

QSerialPort::FlowControl FlowControlOf(bool softFlow, bool hardFlow)
{
    if (hardFlow)
        return QSerialPort::HardwareControl;
    if (softFlow)
        return QSerialPort::SoftwareControl;
    return QSerialPort::NoFlowControl;
}

} // namespace

TComThread::TComThread()
{
    // The thread starts at once, but WorkerMain stays idle until Start, so the port is created on
    // the worker thread from the beginning.
    FThread.reset(QThread::create([this] { WorkerMain(); }));
    FThread->start();
}

TComThread::~TComThread()
{
    ShutDown();
}

void TComThread::ShutDown()
{
    {
        std::lock_guard lock(FControlLock);
        // Later calls return at once, so a subclass destructor and ~TComThread may both call it;
        // only the first joins the worker.
        if (FShuttingDown)
            return;
        FShuttingDown = true;
        FWakeUp = true;
    }
    FWake.notify_all();
    // Waits until WorkerMain has left its loop and closed the port; from here on RunOnWorker drops
    // new requests.
    FThread->wait();
}

void TComThread::Start()
{
    {
        std::lock_guard lock(FControlLock);
        if (FStarted)
            return;
        FStarted = true;
        FWakeUp = true;
        // IsRunning turns true only when Terminate has not come first, so a Terminate before Start
        // leaves it false.
        QMutexLocker running(&FMyCS);
        FIsRunnig = !FTerminated;
    }
    FWake.notify_all();
}

void TComThread::Terminate()
{
    {
        std::lock_guard lock(FControlLock);
        FTerminated = true;
        FWakeUp = true;
    }
    FWake.notify_all();
}

bool TComThread::IsRunning() const
{
    QMutexLocker lock(&FMyCS);
    return FIsRunnig;
}

bool TComThread::Connected() const
{
    QMutexLocker lock(&FMyCS);
    return FComConnected;
}

void TComThread::SetUpdateDataProcedure(TUpdateDataProcedure procedure)
{
    QMutexLocker lock(&FMyCS);
    FUpdateDataProcedure = std::move(procedure);
}

void TComThread::OpenComPort(const QString& port, int timeOut, int baudRate, int dataBits, int stopBits,
    QChar parity, bool softFlow, bool hardFlow)
{
    TComPortSetup setup;
    setup.Port = port;
    setup.BaudRate = baudRate;
    setup.DataBits = dataBits;
    setup.StopBits = stopBits;
    setup.Parity = parity;
    setup.SoftFlow = softFlow;
    setup.HardFlow = hardFlow;
    setup.Configured = true;
    setup.NumbersValid = true;
    OpenComPort(setup, timeOut);
}

void TComThread::OpenComPort(const TComPortSetup& setup, int timeOut)
{
    // Capturing setup by reference holds because RunOnWorker either blocks until the task has run
    // or drops it during shutdown.
    RunOnWorker([this, &setup, timeOut] { OpenOnWorker(setup, timeOut); });
}

void TComThread::CloseComPort()
{
    RunOnWorker([this] { CloseOnWorker(); });
}

bool TComThread::SourceConfigured(const QString& setupText) const
{
    return TComPortSetup::Parse(setupText).Configured;
}

bool TComThread::SourcePresent(const QString& setupText) const
{
    const TComPortSetup setup = TComPortSetup::Parse(setupText);
    return setup.Configured && SerialPortExists(setup.Port);
}

void TComThread::Open(const QString& setupText)
{
    OpenComPort(TComPortSetup::Parse(setupText), kComTimeOut);
}

void TComThread::Close()
{
    CloseComPort();
}

QString TComThread::ComStringData() const
{
    QMutexLocker lock(&FMyCS);
    return FComStringData;
}

bool TComThread::PortErrorOccurred() const
{
    return FLastResult == TComResult::PortError;
}

void TComThread::WriteCommand(const QByteArray& command)
{
    FComPort->write(command + "\r\n");
    FComPort->waitForBytesWritten(FComTimeOut);
}

bool TComThread::TimedOut() const
{
    return FLastResult == TComResult::Timeout;
}

void TComThread::CallUpdateDataProcedure(bool newReading)
{
    FNewReading = newReading;
    // The callback is copied under FMyCS and called after the lock is released, so it may take
    // FMyCS itself or reopen the port.
    TUpdateDataProcedure procedure;
    {
        QMutexLocker lock(&FMyCS);
        procedure = FUpdateDataProcedure;
    }
    if (procedure)
        procedure();
}

void TComThread::WorkerMain()
{
    // The port lives on this stack frame, so it is created and destroyed on the worker thread;
    // FComPort is valid only while WorkerMain runs.
    QSerialPort port;
    FComPort = &port;
    for (;;) {
        ServeRequests();
        const TLoopState state = LoopState();
        if (state == TLoopState::ShuttingDown)
            break;
        if (state == TLoopState::Running) {
            if (Connected())
                RunPass();
            WaitForWork(kPassSleepMs);
        } else {
            WaitForWork(-1);
        }
    }
    // Runs after the loop so the port is closed on its own thread before the QSerialPort goes out
    // of scope.
    CloseOnWorker();
    FComPort = nullptr;
}

void TComThread::RunPass()
{
    try {
        BeforeRead();
        // False means the port was closed or reopened during the read, so ProcessData never sees a
        // line from an abandoned read.
        if (ReadData())
            ProcessData();
    } catch (...) {
        // The instrument sees the error once more, then the loop ends for
        // good with the port left as it is; the owner recreates the worker.
        SetResult(FLastResult, FComPort->errorString());
        try {
            ProcessData();
        } catch (...) {
        }
        Terminate();
    }
}

bool TComThread::ReadData()
{
    const uint64_t generation = FPortGeneration;
    // A negative timeout counts as zero: the loop makes one pass, then reports a timeout unless a
    // full line is already buffered.
    const QDeadlineTimer deadline(std::max(0, FComTimeOut));
    for (;;) {
        FReceived += FComPort->readAll();
        // Bytes after the CR LF stay in FReceived, so a chunk holding two lines yields them one
        // per pass.
        const qsizetype end = FReceived.indexOf("\r\n");
        if (end >= 0) {
            // Latin-1 keeps every byte as its own character code, which the
            // NMEA checksums are computed over.
            const QString line = QString::fromLatin1(FReceived.constData(), end);
            // Drops the line and its terminator: with AB, CR LF, C buffered, end is 2, four bytes
            // go and C stays.
            FReceived.remove(0, end + 2);
            SetResult(TComResult::Success, line);
            return true;
        }
        if (FReceived.size() > kMaxLineLength) {
            FReceived.clear();
            SetResult(TComResult::PortError, kBufferExceededText);
            return true;
        }
        if (deadline.hasExpired()) {
            SetResult(TComResult::Timeout, kTimeoutText);
            return true;
        }
        FComPort->clearError();
        // The last slice is cut to what remains: with 7 ms left the wait is 7 ms, not 20.
        const int slice = static_cast<int>(std::min<qint64>(kReadSliceMs, deadline.remainingTime()));
        if (!FComPort->waitForReadyRead(slice)) {
            const TComResult result = ResultOf(FComPort->error());
            if (result == TComResult::PortError) {
                SetResult(result, FComPort->errorString());
                return true;
            }
        }
        // Serving requests mid-read lets an open or close from another thread finish without
        // waiting out the whole timeout.
        if (RequestsPending()) {
            ServeRequests();
            // Abandons the read when a served request closed or reopened the port, or when
            // Terminate or ShutDown came in.
            if (generation != FPortGeneration || LoopState() != TLoopState::Running)
                return false;
        }
    }
}

void TComThread::OpenOnWorker(const TComPortSetup& setup, int timeOut)
{
    // Closing first bumps the generation and clears FReceived, so no partial line of the old port
    // reaches the new one.
    CloseOnWorker();
    if (!setup.NumbersValid) {
        SetResult(TComResult::PortError, QStringLiteral("Wrong parameter at call"));
        return;
    }
    FComTimeOut = timeOut;
    FComPort->setPortName(setup.Port);
    if (!FComPort->open(QIODevice::ReadWrite)) {
        SetResult(TComResult::PortError, FComPort->errorString());
        return;
    }
    const QString failure = ConfigureFailure(setup);
    if (!failure.isEmpty()) {
        FComPort->close();
        SetResult(TComResult::PortError, failure);
        return;
    }
    FLastResult = TComResult::Success;
    SetConnected(true);
}

void TComThread::CloseOnWorker()
{
    ++FPortGeneration;
    FReceived.clear();
    if (FComPort->isOpen())
        FComPort->close();
    SetConnected(false);
}

// The layer's message when the port cannot be set up as asked, else empty.
QString TComThread::ConfigureFailure(const TComPortSetup& setup)
{
    // The range checks run before the port is touched, so the message names the bad value, such as
    // "Unsupported data bits: 9".
    if (setup.DataBits < 5 || setup.DataBits > 8)
        return QStringLiteral("Unsupported data bits: %1").arg(setup.DataBits);
    // Linux serial drivers know one or two stop bits only.
    if (setup.StopBits == sbOneAndHalf)
        return QStringLiteral("One and a half stop bits are not supported by this system");
    if (setup.StopBits != sbOne && setup.StopBits != sbTwo)
        return QStringLiteral("Unsupported stop bits code: %1").arg(setup.StopBits);
    if (setup.BaudRate <= 0)
        return QStringLiteral("Unsupported baud rate: %1").arg(setup.BaudRate);

    const bool configured = FComPort->setBaudRate(setup.BaudRate)
        && FComPort->setDataBits(static_cast<QSerialPort::DataBits>(setup.DataBits))
        && FComPort->setStopBits(setup.StopBits == sbTwo ? QSerialPort::TwoStop : QSerialPort::OneStop)
        && FComPort->setParity(ParityOf(setup.Parity))
        && FComPort->setFlowControl(FlowControlOf(setup.SoftFlow, setup.HardFlow));
    return configured ? QString() : FComPort->errorString();
}

void TComThread::SetResult(TComResult result, const QString& text)
{
    FLastResult = result;
    QMutexLocker lock(&FMyCS);
    FComStringData = text;
}

void TComThread::SetConnected(bool connected)
{
    QMutexLocker lock(&FMyCS);
    FComConnected = connected;
}

void TComThread::RunOnWorker(const std::function<void()>& action)
{
    // On the worker (from ProcessData or the callback) the action runs at once, because queuing it
    // there would wait on a future only this same thread can fulfil.
    if (QThread::currentThread() == FThread.get()) {
        action();
        return;
    }
    std::packaged_task<void()> task(action);
    std::future<void> done = task.get_future();
    {
        std::lock_guard lock(FControlLock);
        if (FShuttingDown)
            return;
        FRequests.push_back(std::move(task));
        FWakeUp = true;
    }
    FWake.notify_all();
    // Blocks until ServeRequests has run the task; an exception thrown by the action is rethrown
    // here in the caller.
    done.get();
}

void TComThread::ServeRequests()
{
    // Swapping out the whole queue lets the tasks run without FControlLock held, so a task may
    // take it itself, as Terminate does.
    std::deque<std::packaged_task<void()>> requests;
    {
        std::lock_guard lock(FControlLock);
        requests.swap(FRequests);
    }
    for (std::packaged_task<void()>& request : requests)
        request();
}

bool TComThread::RequestsPending()
{
    std::lock_guard lock(FControlLock);
    return !FRequests.empty() || FShuttingDown || FTerminated;
}

TComThread::TLoopState TComThread::LoopState()
{
    bool stopped = false;
    TLoopState state = TLoopState::Idle;
    {
        std::lock_guard lock(FControlLock);
        if (FShuttingDown)
            state = TLoopState::ShuttingDown;
        else if (FStarted && !FTerminated)
            state = TLoopState::Running;
        stopped = FStarted && state != TLoopState::Running;
    }
    if (stopped) {
        QMutexLocker lock(&FMyCS);
        FIsRunnig = false;
    }
    return state;
}

void TComThread::WaitForWork(int milliseconds)
{
    std::unique_lock lock(FControlLock);
    // The predicate lets a wakeup that came before the wait count and makes spurious wakeups go
    // back to waiting.
    if (milliseconds < 0)
        FWake.wait(lock, [this] { return FWakeUp; });
    else
        FWake.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return FWakeUp; });
    FWakeUp = false;
}
