#include "database/fb/FbClient.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtGlobal>
#include <atomic>
#include <csignal>
#include <iterator>
#include <mutex>
#include <unistd.h>

namespace {

// The embedded engine keeps its lock files in /tmp/firebird unless
// FIREBIRD_LOCK names another folder. That folder belongs to whoever used an
// engine first (another user, or the server's account), so a user who cannot
// write there gets a lock folder of their own.
void PrepareLockFolder()
{
    if (qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
        return;
    const QByteArray sharedFolder = "/tmp/firebird";
    if (!QFile::exists(QString::fromLatin1(sharedFolder)) || access(sharedFolder.constData(), W_OK | X_OK) == 0)
        return;
    const QString ownFolder = QDir::tempPath() + QStringLiteral("/firebird-%1").arg(getuid());
    qputenv("FIREBIRD_LOCK", QFile::encodeName(ownFolder));
}

constexpr int kTakenSignals[] = { SIGINT, SIGTERM };

class TStatusHolder
{
public:
    TStatusHolder()
        : FWrapper(TFbClient::Master()->getStatus())
    {
    }
    ~TStatusHolder() { FWrapper.dispose(); }
    Firebird::ThrowStatusWrapper& Wrapper() { return FWrapper; }

private:
    Firebird::ThrowStatusWrapper FWrapper;
};

} // namespace

Firebird::IMaster* TFbClient::Master()
{
    static Firebird::IMaster* const master = [] {
        PrepareLockFolder();
        return Firebird::fb_get_master_interface();
    }();
    return master;
}

Firebird::IProvider* TFbClient::Provider()
{
    static Firebird::IProvider* const provider = Master()->getDispatcher();
    return provider;
}

Firebird::IUtil* TFbClient::Util()
{
    static Firebird::IUtil* const util = Master()->getUtilInterface();
    return util;
}

Firebird::ThrowStatusWrapper& TFbClient::Status()
{
    thread_local TStatusHolder holder;
    return holder.Wrapper();
}

void TFbClient::OpenKeepingSignals(const std::function<void()>& open)
{
    static std::atomic<bool> firstOpenDone { false };
    static std::mutex firstOpen;
    if (firstOpenDone.load()) {
        open();
        return;
    }
    const std::lock_guard lock(firstOpen);
    if (firstOpenDone.load()) {
        open();
        return;
    }
    struct sigaction before[std::size(kTakenSignals)] {};
    for (size_t i = 0; i < std::size(kTakenSignals); ++i)
        sigaction(kTakenSignals[i], nullptr, &before[i]);
    // A failed attach sets the handlers up as well.
    const auto putBack = qScopeGuard([&] {
        for (size_t i = 0; i < std::size(kTakenSignals); ++i)
            sigaction(kTakenSignals[i], &before[i], nullptr);
        firstOpenDone = true;
    });
    open();
}
