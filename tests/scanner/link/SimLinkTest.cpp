/*
 * Harness for the link tests. StartSimulator builds a RouterOS simulator from a fixed preamble
 * (log-in, interface wlan1, refresh 200) plus the test's own scenario lines; it must run first,
 * because Connect reads the simulator's port. CreateController wires the controller's data and
 * error callbacks into lists guarded by FLock. WaitUntil polls a condition while pumping Qt
 * events, and Cycles and Errors return copies taken under the lock.
 */
#include "SimLinkTest.h"

#include "scanner/TTelnetLog.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <thread>

SimLinkTest::~SimLinkTest()
{
    // The controller is destroyed in the destructor body, before any member goes away, so its
    // callbacks, which capture this, cannot write into lists that are already gone.
    FController.reset();
}

void SimLinkTest::StartSimulator(const QString& scenarioLines)
{
    const QString preamble = QStringLiteral("login admin\npassword secret\ninterface wlan1\nrefresh 200\n");
    FSimulator = std::make_unique<RouterOsSimulator>(SimScenario::Parse(preamble + scenarioLines));
    // Port 0 is used and the actual port is read back through Port(), so no test fixes a port
    // number.
    FSimulator->Start(0);
}

void SimLinkTest::CreateController(std::unique_ptr<IScriptParser> scanParser,
                                   std::unique_ptr<IScriptParser> snooperParser)
{
    FController = std::make_unique<TMikrotikController>(std::move(scanParser), std::move(snooperParser));
    FController->SetUpdateDataProcedure([this](const TScanCycle& cycle) {
        const std::lock_guard lock(FLock);
        FCycles.push_back(cycle.Lines);
    });
    FController->SetErrorProcedure([this] {
        // The error is read before taking the lock, so FLock is not held while calling into the
        // controller.
        const TError error = FController->Error();
        const std::lock_guard lock(FLock);
        FErrors.push_back(error);
    });
    FController->Start();
}

void SimLinkTest::Connect(const QString& password)
{
    // A default controller is created only if the test has not created its own, for example with a
    // fake script parser.
    if (!FController)
        CreateController();
    FController->LoginToMikrotik("127.0.0.1", QString::number(FSimulator->Port()), "admin", password, "wlan1",
                                 "czech republic");
    // A failed ASSERT here returns from Connect only; the calling test keeps running after it.
    ASSERT_TRUE(WaitUntil([this] { return FController->ActualState() == msConnected; }, 10000));
}

bool SimLinkTest::WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        // The timeout is checked only after the condition fails, so a condition that is already
        // true returns at once, even with a timeout of 0.
        if (timer.elapsed() > timeoutMs)
            return false;
        // Pumping events lets queued Qt work be delivered on this thread while the test waits.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

bool SimLinkTest::WaitForCycles(size_t count, int timeoutMs)
{
    return WaitUntil([&] { return Cycles().size() >= count; }, timeoutMs);
}

void SimLinkTest::Idle(int milliseconds)
{
    // The condition is never true, so Idle always waits the full time while still pumping events.
    WaitUntil([] { return false; }, milliseconds);
}

std::vector<QStringList> SimLinkTest::Cycles() const
{
    const std::lock_guard lock(FLock);
    // A copy is returned, so the caller holds no lock while the callbacks keep appending.
    return FCycles;
}

std::vector<TError> SimLinkTest::Errors() const
{
    const std::lock_guard lock(FLock);
    return FErrors;
}

QStringList SimLinkTest::Input() const
{
    return FSimulator->Recorder().Input();
}

qsizetype SimLinkTest::InputCount(const QString& entry) const
{
    return Input().count(entry);
}

QByteArray SimLinkTest::TelnetLogText()
{
    QFile log(TTelnetLog::FilePath());
    // Returns an empty array if the log file cannot be opened.
    return log.open(QIODevice::ReadOnly) ? log.readAll() : QByteArray();
}
