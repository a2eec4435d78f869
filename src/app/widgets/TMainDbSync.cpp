#include "TMainDbSync.h"

#include "TfCopyFile.h"
#include "core/Translation.h"
#include "database/IDbUserInterface.h"
#include "database/TDbConnection.h"
#include "database/TDbSynchronizer.h"

TMainDbSync::TMainDbSync(TDbConnection& connection, TDbBackup& backup, QWidget* mainWindow)
    : QObject(mainWindow)
    , FConnection(connection)
    , FBackup(backup)
    , FMainWindow(mainWindow)
{
}

bool TMainDbSync::LocalKind() const
{
    return FConnection.Settings().DbConnectionKind == dckLocal;
}

void TMainDbSync::Synchronize(bool HideSuccesfullMessages, const QString& mainDbPath)
{
    TfCopyFile copier(FMainWindow);
    TDbSynchronizer synchronizer(FConnection, FBackup, copier);
    if (synchronizer.SychronizeLocalAndMainDatabases(HideSuccesfullMessages, mainDbPath)
        == TSyncOutcome::Downloaded)
        emit DatabaseReplaced();
}

void TMainDbSync::SynchronizeNow(const QString& mainDbPath, TDbConnectionKind shownKind)
{
    // The versions come through the connection in use while the local file
    // moves: with a server database, or one chosen but not yet connected,
    // the two are not the same database.
    if (shownKind != dckLocal || !LocalKind()) {
        FConnection.Ui().ShowMessage(mtWarning,
            TrText(QStringLiteral("Synchronizovat lze jen lokální databázi!")) + QStringLiteral("\r\n")
                + TrText(QStringLiteral("Ulož nastavení s lokální databází a zkus to znovu.")));
        return;
    }
    Synchronize(false, mainDbPath);
}

void TMainDbSync::AtStartup()
{
    if (LocalKind() && FConnection.Settings().DbLocalChekMainDbVersionOnStart)
        Synchronize(true, FConnection.Settings().DbLocalPath);
}

void TMainDbSync::AtClose()
{
    // As at start-up: with a server database the versions and the file do not belong together.
    if (LocalKind() && FConnection.Settings().DbLocalChekMainDbVersionOnClose && FConnection.DbIsConnected())
        Synchronize(true, FConnection.Settings().DbLocalPath);
}
