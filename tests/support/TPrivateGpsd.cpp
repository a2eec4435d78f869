/*
 * Runs a gpsd of its own on a free loopback port, reading the given device, and kills it when the
 * object goes. Start finds the program, launches it and waits up to ten seconds for it to accept
 * TCP connections. SetupText gives the address in host:port form for the gpsd setting.
 */
#include "TPrivateGpsd.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace {

constexpr int kStartTimeoutMs = 10000;

// Lets the system pick a free port by listening on port 0. It returns 0 when listening fails,
// which Start reports as an error.
int FreeLoopbackPort()
{
    QTcpServer probe;
    return probe.listen(QHostAddress::LocalHost, 0) ? probe.serverPort() : 0;
}

bool Accepts(int port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
    // A connection made within 500 ms counts as gpsd listening.
    return socket.waitForConnected(500);
}

} // namespace

TPrivateGpsd::TPrivateGpsd(const QString& device)
    : FDevice(device)
    , FPort(FreeLoopbackPort())
{
}

TPrivateGpsd::~TPrivateGpsd()
{
    Kill();
}

// Looks on PATH first, then in /usr/sbin and /sbin. The result is empty when gpsd is found in
// neither.
QString TPrivateGpsd::Program()
{
    const QString onPath = QStandardPaths::findExecutable(QStringLiteral("gpsd"));
    return onPath.isEmpty() ? QStandardPaths::findExecutable(
               QStringLiteral("gpsd"), { QStringLiteral("/usr/sbin"), QStringLiteral("/sbin") })
                            : onPath;
}

bool TPrivateGpsd::Start()
{
    if (Program().isEmpty()) {
        FWhy = QStringLiteral("gpsd is not installed");
        return false;
    }
    if (FPort == 0 || !FFolder.isValid()) {
        FWhy = QStringLiteral("no free port or temporary folder");
        return false;
    }
    // A control socket of its own per start: a killed gpsd leaves its file.
    ++FStarts;
    // With the count in the name, the first start uses control1.sock and a restart uses
    // control2.sock, so no old file is in the way.
    const QString control = FFolder.filePath(QStringLiteral("control%1.sock").arg(FStarts));
    // -N stays in the foreground, -n reads the device without waiting for a
    // client, -b never writes to it.
    FProcess.setProcessChannelMode(QProcess::MergedChannels);
    FProcess.start(Program(),
        { QStringLiteral("-N"), QStringLiteral("-n"), QStringLiteral("-b"), QStringLiteral("-S"),
            QString::number(FPort), QStringLiteral("-F"), control, QStringLiteral("-P"),
            FFolder.filePath(QStringLiteral("gpsd.pid")), FDevice });
    QElapsedTimer clock;
    clock.start();
    // Each round first checks whether gpsd has exited, so an early failure reports its merged
    // output at once instead of waiting the full ten seconds.
    while (clock.elapsed() < kStartTimeoutMs) {
        if (FProcess.state() == QProcess::NotRunning) {
            FWhy = QStringLiteral("gpsd ended: ") + QString::fromLocal8Bit(FProcess.readAll());
            return false;
        }
        if (Accepts(FPort))
            return true;
        QThread::msleep(50);
    }
    FWhy = QStringLiteral("gpsd does not accept connections on port %1").arg(FPort);
    // A gpsd that runs but never accepts connections is killed before Start returns false.
    Kill();
    return false;
}

void TPrivateGpsd::Kill()
{
    if (FProcess.state() == QProcess::NotRunning)
        return;
    // After the kill, waits up to 5 s for the process to end.
    FProcess.kill();
    FProcess.waitForFinished(5000);
}

QString TPrivateGpsd::SetupText() const
{
    return QStringLiteral("127.0.0.1:%1").arg(FPort);
}
