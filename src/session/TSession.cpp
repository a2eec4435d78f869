#include "TSession.h"

#include "core/QuietErrorLog.h"

#include <exception>

namespace {

TNastaveni LoadedSettings()
{
    TNastaveni settings;
    settings.Load();
    return settings;
}

} // namespace

TSession::TSession(IDbUserInterface& ui)
    : FUi(ui)
    , FSettings(LoadedSettings())
    , FConnection(FSettings, ui)
    , FStore(FConnection)
    , FBackup(FConnection)
{
}

TSession::~TSession()
{
    try {
        if (FConnection.DbIsConnected())
            FConnection.DisconnectDatabase();
    } catch (const std::exception& error) {
        // Committed work is in the database; the session goes all the same.
        WriteErrorLogQuietly(QString::fromUtf8(error.what()));
    }
}

bool TSession::Connect()
{
    try {
        if (FConnection.ConnectToDatabase(false)) {
            FLastError.clear();
            return true;
        }
        FLastError = FConnection.LastError();
    } catch (const std::exception& error) {
        FLastError = QString::fromUtf8(error.what());
        WriteErrorLogQuietly(FLastError);
    }
    return false;
}

void TSession::Disconnect()
{
    FConnection.DisconnectDatabase();
}

TSyncOutcome TSession::Synchronize(ISyncFileCopy& copier)
{
    TDbSynchronizer synchronizer(FConnection, FBackup, copier);
    return synchronizer.SychronizeLocalAndMainDatabases(false);
}
