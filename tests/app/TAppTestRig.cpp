/*
 * Builds the environment the end-to-end tests run the program in. The constructor starts the
 * RouterOS simulator on a scenario that has a fixed login preamble in front of it, then starts the
 * instrument simulators. WriteSettings then stores program settings that point at both: it reads
 * the radio's port and the instruments' port paths, so the rig must be built first. The static
 * helpers pump the Qt event loop while waiting, and they launch the program as a separate driver
 * process that reports its progress as text lines.
 */
#include "TAppTestRig.h"

#include "profiles/TMikDev.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>

// Scenario lines for three access points, one line each. The refresh in the constructor's preamble
// supplies the 200 ms rate.
const QString TAppTestRig::kThreeAccessPoints = QStringLiteral(
    "ap 00:0C:42:1A:2B:01 ssid=\"obec-sever\" name=\"AP-sever\" freq=5180 flags=PR signal=-64,-60,-66 "
    "nf=-107\n"
    "ap 00:0C:42:1A:2B:02 ssid=\"obec-jih\" name=\"AP-jih\" freq=5220 flags=PR signal=-71,-70 nf=-106\n"
    "ap 4C:5E:0C:80:00:11 ssid=\"firma-link\" name=\"ptp-a\" freq=5500 flags=PRN signal=-58,-57 nf=-108\n");

TAppTestRig::TAppTestRig(const QString& scenario, const TInstrumentSimOptions& instruments)
{
    // Every scenario gets the same login, interface and refresh in front of it, so callers pass
    // only device and fault lines.
    const QString preamble = QStringLiteral("login admin\npassword admin\ninterface wlan1\nrefresh 200\n");
    Radio = std::make_unique<RouterOsSimulator>(SimScenario::Parse(preamble + scenario));
    // No fixed port is given here. WriteSettings stores whatever Radio->Port() reports.
    Radio->Start(0);
    Instruments = std::make_unique<TInstrumentSim>(instruments);
}

TAppTestRig::~TAppTestRig()
{
    // Instruments are released explicitly so that they go before Stop runs. Left to the members,
    // they would only be destroyed after Stop.
    Instruments.reset();
    Radio->Stop();
}

TInstrumentSimOptions TAppTestRig::DefaultInstruments()
{
    TInstrumentSimOptions options;
    options.GpsOptions.Route = TSimRoute({ { 50.0800, 14.4200 }, { 50.0900, 14.4400 } });
    options.CompassOptions.Heading = 123;
    options.RotatorOptions.Position = 90;
    return options;
}

QString TAppTestRig::PortSetup(TSimInstrument instrument) const
{
    const QString port = Instruments->PortPath(instrument);
    // An empty port path gives an empty setup, which means no port is configured. A path P gives
    // "P;4800;8;1;N - žádná;0;".
    return port.isEmpty() ? QString() : port + QStringLiteral(";4800;8;1;N - žádná;0;");
}

void TAppTestRig::WriteSettings(const std::function<void(TNastaveni&)>& adjust) const
{
    TNastaveni settings;
    // Load first, so every field not set below keeps its stored or default value.
    settings.Load();
    settings.GPSSetupStr = PortSetup(TSimInstrument::Gps);
    settings.CompasSetupStr = PortSetup(TSimInstrument::Compass);
    settings.RotatorSetupStr = PortSetup(TSimInstrument::Rotator);
    // The single profile's name "sim" matches SelMikDevName below. Its credentials and interface
    // match the scenario preamble.
    settings.MikrotikList = { TMikDev(QStringLiteral("device_0.mik"), QStringLiteral("sim"),
        QStringLiteral("127.0.0.1"), QString::number(Radio->Port()), QStringLiteral("admin"),
        QStringLiteral("admin"), QStringLiteral("wlan1"), QStringLiteral("czech republic"), true) };
    settings.SelMikDevName = QStringLiteral("sim");
    settings.SelFreqBand = QStringLiteral("5ghz-a/n");
    settings.SelFreqRange = QStringLiteral("default         celé pásmo");
    settings.DbConnectionKind = dckLocal;
    // No test reaches a tile server beyond this machine: the default is the
    // public one. Tests of the map start a tile simulator instead.
    settings.OsmMapUrl = QStringLiteral("http://127.0.0.1:9/[zoom]/[x]/[y].png");
    // adjust runs after the rig's own values, so a test can override any of them before Save.
    if (adjust)
        adjust(settings);
    settings.Save();
}

// The condition is checked before any wait, so one that already holds returns true even with
// timeout 0. Each false round pumps events for up to 10 ms and sleeps 10 ms, so the call can
// overrun timeoutMs by about one round.
bool TAppTestRig::WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return true;
}

void TAppTestRig::Idle(int milliseconds)
{
    // The condition never holds, so this always runs to the timeout, pumping events the whole
    // time. The false result is ignored.
    WaitUntil([] { return false; }, milliseconds);
}

namespace {

// The driver of AppCrashDriver.cpp on this program folder; true once it
// prints a line that starts with readyLine.
bool StartDriver(QProcess& child, const QStringList& arguments, const QByteArray& readyLine, QByteArray& line)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The Qt offscreen platform lets the child run without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(environment);
    // The driver's path comes from the test's environment rather than a
    // compile definition, so the compiler cache can reuse this object in
    // another checkout.
    const QString driver = qEnvironmentVariable("SKARVO_APP_CRASH_DRIVER");
    // Without the variable no child is started, and the result is false.
    if (driver.isEmpty())
        return false;
    child.start(driver, arguments);
    return TAppTestRig::WaitUntil(
        [&] {
            // Reads one line per check and drops any line without the prefix. If the child exits,
            // this stays false until the 60 s timeout.
            if (child.state() != QProcess::Running || !child.canReadLine())
                return false;
            line = child.readLine().trimmed();
            return line.startsWith(readyLine);
        },
        60000);
}

} // namespace

bool TAppTestRig::StartRecordingProgram(QProcess& child, int devices)
{
    QByteArray line;
    return StartDriver(child, { QString::number(devices) }, "READY", line);
}

QString TAppTestRig::StartProgramUntilStartQuestion(QProcess& child)
{
    QByteArray line;
    if (!StartDriver(child, { QStringLiteral("--at-start-question") }, "QUESTION ", line))
        return QString();
    // The line is already trimmed, so "QUESTION Abc\n" yields "Abc".
    return QString::fromUtf8(line.mid(static_cast<int>(qstrlen("QUESTION "))));
}
