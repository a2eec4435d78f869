/*
 * Controls a test-only Firebird server through a bash script in the source folder named by
 * SKARVO_SOURCE_DIR, passing a command and the object's temporary folder. Start runs the script
 * and reads the port, password and data folder from the env file the script leaves there. Stop and
 * Resume rerun the script, and the destructor stops a server whose port was read.
 */
#include "TPrivateFirebirdServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>

namespace {

QString ScriptPath()
{
    return qEnvironmentVariable("SKARVO_SOURCE_DIR") + QStringLiteral("/tools/firebird-test-server/firebird-test-server.sh");
}

} // namespace

TPrivateFirebirdServer::TPrivateFirebirdServer() = default;

TPrivateFirebirdServer::~TPrivateFirebirdServer()
{
    // A port of zero means Start never read one, so there is nothing to stop.
    if (FPort != 0)
        Run(QStringLiteral("stop"));
}

bool TPrivateFirebirdServer::Start()
{
    if (!FRoot.isValid() || !Run(QStringLiteral("start")))
        return false;
    QFile env(FRoot.filePath(QStringLiteral("env")));
    if (!env.open(QIODevice::ReadOnly)) {
        FWhy = QStringLiteral("the server wrote no env file");
        return false;
    }
    // Each line has the form NAME=value; section keeps everything after the first '=', so a value
    // may itself contain '='.
    for (const QByteArray& line : env.readAll().split('\n')) {
        const QString text = QString::fromUtf8(line);
        const QString value = text.section(u'=', 1);
        if (text.startsWith(QStringLiteral("SKARVO_TEST_FB_PORT=")))
            FPort = value.toInt();
        else if (text.startsWith(QStringLiteral("SKARVO_TEST_FB_PASSWORD=")))
            FPassword = value;
        else if (text.startsWith(QStringLiteral("SKARVO_TEST_FB_DATA=")))
            FDataFolder = value + u'/';
    }
    // Success needs a nonzero port, so an env file without the port line fails.
    return FPort != 0;
}

bool TPrivateFirebirdServer::Stop()
{
    return Run(QStringLiteral("stop"));
}

bool TPrivateFirebirdServer::Resume()
{
    return Run(QStringLiteral("resume"));
}

QString TPrivateFirebirdServer::Address() const
{
    return QStringLiteral("127.0.0.1/%1").arg(FPort);
}

bool TPrivateFirebirdServer::Run(const QString& command)
{
    QProcess script;
    script.start(QStringLiteral("bash"), { ScriptPath(), command, FRoot.path() });
    // The window under test keeps working meanwhile.
    QDeadlineTimer deadline(60000);
    // Waits in 20 ms slices while processing events, for at most 60 s. A script still running at
    // the deadline counts as a failure below.
    while (!script.waitForFinished(20) && script.state() != QProcess::NotRunning && !deadline.hasExpired())
        QCoreApplication::processEvents();
    if (script.state() != QProcess::NotRunning || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        FWhy = QStringLiteral("firebird-test-server.sh %1 failed: %2")
                   .arg(command, QString::fromLocal8Bit(script.readAllStandardError()));
        return false;
    }
    return true;
}
