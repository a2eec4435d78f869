#include "TMainDbSync.h"

#include "TfCopyFile.h"
#include "database/TDbConnection.h"
#include "database/TDbSynchronizer.h"
#include "settings/TNastaveni.h"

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

void TMainDbSync::SychronizeLocalAndMainDatabases(bool HideSuccesfullMessages)
{
    TfCopyFile copier(FMainWindow);
    TDbSynchronizer synchronizer(FConnection, FBackup, copier);
    if (synchronizer.SychronizeLocalAndMainDatabases(HideSuccesfullMessages) == TSyncOutcome::Downloaded)
        emit DatabaseReplaced();
}

void TMainDbSync::AtStartup()
{
    if (LocalKind() && FConnection.Settings().DbLocalChekMainDbVersionOnStart)
        SychronizeLocalAndMainDatabases(true);
}

void TMainDbSync::AtClose()
{
    // The versions come through the connection while the file moves: with a
    // server database the two are not the same database.
    if (LocalKind() && FConnection.Settings().DbLocalChekMainDbVersionOnClose && FConnection.DbIsConnected())
        SychronizeLocalAndMainDatabases(true);
}
