/*
 * Reads where the test Firebird server listens and keeps its databases from the environment,
 * falling back to fixed defaults when a variable is unset or empty. Each function reads the
 * environment again on every call, so nothing is cached between tests.
 */
#include "TestFirebirdServer.h"

#include <QDir>

namespace {

QString Environment(const char* name, const QString& fallback)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : value;
}

} // namespace

namespace TestFirebirdServer {

QString Host()
{
    return QStringLiteral("127.0.0.1");
}

int Port()
{
    bool ok = false;
    const int port = qEnvironmentVariableIntValue("SKARVO_TEST_FB_PORT", &ok);
    // An unset or non-numeric SKARVO_TEST_FB_PORT leaves ok false and gives 3050.
    return ok ? port : 3050;
}

QString Address()
{
    return QStringLiteral("%1/%2").arg(Host()).arg(Port());
}

QString Password()
{
    return Environment("SKARVO_TEST_FB_PASSWORD", QStringLiteral("lockerbox"));
}

QString DataFolder()
{
    const QString folder = Environment("SKARVO_TEST_FB_DATA", QStringLiteral("/var/lib/firebird/3.0/data"));
    // cleanPath drops any trailing slash first, so "/data/" and "/data" both end as "/data/".
    return QDir::cleanPath(folder) + QLatin1Char('/');
}

QString NotRunningText()
{
    return QStringLiteral("no Firebird server on %1:%2 (\"./do test\" starts one)").arg(Host()).arg(Port());
}

} // namespace TestFirebirdServer
