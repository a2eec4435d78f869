/*
 * Reads gpsd over TCP on a QThread of its own. A context QObject is moved to that thread, and the
 * socket and answer timer are created there as its children. RunOnWorker runs every socket action
 * on that thread and blocks the caller until it is done. The link moves from Closed to Opening
 * (OpenOnWorker), to Watching once gpsd sends its VERSION report (Greeted), and back to Closed on
 * Fail or CloseOnWorker. The state, problem, fix, running flags and callback are shared under
 * FLock. Publish and Fail copy the callback under the lock and call it only after releasing the
 * lock.
 */
#include "TGpsdReader.h"

#include "GpsdReport.h"
#include "TGpsdSetup.h"

#include <QMutexLocker>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

namespace {

// gpsd's longest reports are a few KiB; a longer line is not gpsd's.
constexpr qint64 kMaxReportLength = 256 * 1024;

// Sent once the socket connects; it asks gpsd to stream its reports as JSON lines.
const QByteArray kWatch = QByteArrayLiteral("?WATCH={\"enable\":true,\"json\":true}\n");

// Refusal, unknown host and timeout each get their own problem; any other socket error counts as
// Lost.
TGpsdReader::TProblem ProblemOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        return TGpsdReader::TProblem::Refused;
    case QAbstractSocket::HostNotFoundError:
        return TGpsdReader::TProblem::HostNotFound;
    case QAbstractSocket::SocketTimeoutError:
        return TGpsdReader::TProblem::NoAnswer;
    default:
        return TGpsdReader::TProblem::Lost;
    }
}

} // namespace

TGpsdReader::TGpsdReader()
    : FThread(std::make_unique<QThread>())
    , FContext(new QObject)
{
    // Signals connected with FContext as their context, and lambdas queued to it, then run on the
    // worker thread.
    FContext->moveToThread(FThread.get());
    // The context is deleted on the worker thread when that thread finishes, and its children, the
    // socket and the timer, go with it.
    QObject::connect(FThread.get(), &QThread::finished, FContext, &QObject::deleteLater);
    FThread->start();
    // The socket and timer are created inside the worker call so they belong to the worker thread
    // from the start.
    RunOnWorker([this] {
        FSocket = new QTcpSocket(FContext);
        FAnswerTimer = new QTimer(FContext);
        FAnswerTimer->setSingleShot(true);
        FAnswerTimer->setInterval(kAnswerTimeOutMs);
        // Single-shot: it fires once per open, unless Greeted, a failure or a close stops it
        // first.
        QObject::connect(FAnswerTimer, &QTimer::timeout, FContext, [this] { Fail(TProblem::NoAnswer); });
        QObject::connect(FSocket, &QTcpSocket::connected, FContext, [this] { FSocket->write(kWatch); });
        QObject::connect(FSocket, &QTcpSocket::readyRead, FContext, [this] { ReadLines(); });
        QObject::connect(FSocket, &QTcpSocket::errorOccurred, FContext,
            [this](QAbstractSocket::SocketError error) { Fail(ProblemOf(error)); });
        // A disconnect caused by CloseOnWorker or Fail finds the state already Closed, so Fail
        // returns at once.
        QObject::connect(FSocket, &QTcpSocket::disconnected, FContext, [this] { Fail(TProblem::Lost); });
    });
}

TGpsdReader::~TGpsdReader()
{
    // Clears FRunning first, so no callback runs while the link is being closed.
    Terminate();
    RunOnWorker([this] { CloseOnWorker(); });
    // The thread quits only after the socket is closed on it. wait() lets the context's
    // deleteLater run before FThread is destroyed.
    FThread->quit();
    FThread->wait();
}

void TGpsdReader::Start()
{
    QMutexLocker lock(&FLock);
    // After Terminate, Start leaves the worker stopped for good.
    FRunning = !FTerminated;
}

void TGpsdReader::Terminate()
{
    QMutexLocker lock(&FLock);
    FTerminated = true;
    FRunning = false;
}

bool TGpsdReader::IsRunning() const
{
    QMutexLocker lock(&FLock);
    return FRunning;
}

bool TGpsdReader::Connected() const
{
    QMutexLocker lock(&FLock);
    return FState == TLinkState::Watching;
}

bool TGpsdReader::Opening() const
{
    QMutexLocker lock(&FLock);
    return FState == TLinkState::Opening;
}

bool TGpsdReader::SourceConfigured(const QString& setupText) const
{
    return !TGpsdSetup::Parse(setupText).Host.isEmpty();
}

bool TGpsdReader::SourcePresent(const QString& setupText) const
{
    return TGpsdSetup::Parse(setupText).Valid();
}

void TGpsdReader::Open(const QString& setupText)
{
    const TGpsdSetup setup = TGpsdSetup::Parse(setupText);
    // Capturing setup by reference works because RunOnWorker returns only after the lambda has
    // run.
    RunOnWorker([this, &setup] { OpenOnWorker(setup.Host, setup.Port); });
}

void TGpsdReader::Close()
{
    RunOnWorker([this] { CloseOnWorker(); });
}

void TGpsdReader::SetUpdateDataProcedure(TUpdateDataProcedure procedure)
{
    QMutexLocker lock(&FLock);
    FUpdateDataProcedure = std::move(procedure);
}

TGPRMCData TGpsdReader::GPSData() const
{
    QMutexLocker lock(&FLock);
    return FGPSData;
}

TGpsdReader::TProblem TGpsdReader::Problem() const
{
    QMutexLocker lock(&FLock);
    return FProblem;
}

void TGpsdReader::RunOnWorker(const std::function<void()>& action) const
{
    // On the worker thread the action runs directly. A blocking queued call from that same thread
    // would wait on itself forever.
    if (QThread::currentThread() == FThread.get())
        action();
    else
        QMetaObject::invokeMethod(FContext, action, Qt::BlockingQueuedConnection);
}

void TGpsdReader::OpenOnWorker(const QString& host, int port)
{
    // A repeated Open to the same host and port while one is under way leaves it alone; any other
    // Open starts over from Closed.
    if (Opening() && host == FHost && port == FPort)
        return;
    CloseOnWorker();
    FHost = host;
    FPort = port;
    SetState(TLinkState::Opening);
    // The timer covers both the TCP connect and gpsd's greeting.
    FAnswerTimer->start();
    FSocket->connectToHost(host, static_cast<quint16>(port));
}

void TGpsdReader::CloseOnWorker()
{
    FAnswerTimer->stop();
    // Closed first: the socket's own signals then find nothing to fail.
    SetState(TLinkState::Closed);
    FSocket->abort();
}

void TGpsdReader::Greeted()
{
    FAnswerTimer->stop();
    // A greeting clears the problem of an earlier failure.
    QMutexLocker lock(&FLock);
    FState = TLinkState::Watching;
    FProblem = TProblem::None;
}

void TGpsdReader::ReadLines()
{
    // Only whole lines are read; a partial line stays buffered until a later readyRead completes
    // it.
    while (FSocket->canReadLine()) {
        const QByteArray line = FSocket->readLine().trimmed();
        if (line.isEmpty())
            continue;
        const TGpsdReport report = ReadGpsdReport(line);
        // While opening, the first report must be VERSION; any other report ends the open as
        // NotGpsd.
        if (Opening()) {
            if (report.Kind != TGpsdReport::TKind::Version) {
                Fail(TProblem::NotGpsd);
                return;
            }
            Greeted();
        } else if (report.Kind == TGpsdReport::TKind::Position) {
            Publish(report.Fix);
        }
    }
    // More than 256 KiB left without a newline cannot be a gpsd report.
    if (FSocket->bytesAvailable() > kMaxReportLength)
        Fail(TProblem::NotGpsd);
}

void TGpsdReader::Fail(TProblem problem)
{
    TUpdateDataProcedure procedure;
    {
        QMutexLocker lock(&FLock);
        // Already closed: a repeated failure, or a signal raised by abort below, changes nothing.
        if (FState == TLinkState::Closed)
            return;
        // The fix goes with the link in one step: no reader sees a closed
        // link that still holds a position.
        if (FState == TLinkState::Watching) {
            FGPSData = TGPRMCData {};
            if (FRunning)
                procedure = FUpdateDataProcedure;
        }
        FState = TLinkState::Closed;
        FProblem = problem;
    }
    FAnswerTimer->stop();
    // Any signal abort raises re-enters Fail, finds Closed and returns.
    FSocket->abort();
    // Called outside FLock, so the callback can call GPSData or Problem without blocking on the
    // lock.
    if (procedure)
        procedure();
}

void TGpsdReader::Publish(const TGPRMCData& fix)
{
    TUpdateDataProcedure procedure;
    {
        QMutexLocker lock(&FLock);
        // Only ReadLines calls this, and only while Watching.
        FGPSData = fix;
        if (FRunning)
            procedure = FUpdateDataProcedure;
    }
    if (procedure)
        procedure();
}

void TGpsdReader::SetState(TLinkState state)
{
    QMutexLocker lock(&FLock);
    FState = state;
}
