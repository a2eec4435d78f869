#include "TMainDbSync.h"

#include "TfCopyFile.h"
#include "core/Translation.h"
#include "database/IDbUserInterface.h"
#include "session/TSession.h"

TMainDbSync::TMainDbSync(TSession& session, QWidget* mainWindow)
    : QObject(mainWindow)
    , FSession(session)
    , FMainWindow(mainWindow)
{
}

void TMainDbSync::Report(std::optional<TSyncOutcome> outcome)
{
    if (outcome == TSyncOutcome::Downloaded)
        emit DatabaseReplaced();
}

void TMainDbSync::SynchronizeNow(const QString& mainDbPath, TDbConnectionKind shownKind)
{
    // The versions come through the connection in use while the local file
    // moves: with a server database, or one chosen but not yet connected,
    // the two are not the same database.
    if (shownKind != dckLocal || FSession.Settings().DbConnectionKind != dckLocal) {
        FSession.Ui().ShowMessage(mtWarning,
            TrText(QStringLiteral("Synchronizovat lze jen lokální databázi!")) + QStringLiteral("\r\n")
                + TrText(QStringLiteral("Ulož nastavení s lokální databází a zkus to znovu.")));
        return;
    }
    TfCopyFile copier(FMainWindow);
    Report(FSession.Synchronize(copier, false, mainDbPath));
}

void TMainDbSync::AtStartup()
{
    TfCopyFile copier(FMainWindow);
    Report(FSession.SynchronizeAtStartup(copier));
}

void TMainDbSync::AtClose()
{
    TfCopyFile copier(FMainWindow);
    Report(FSession.SynchronizeAtClose(copier));
}
