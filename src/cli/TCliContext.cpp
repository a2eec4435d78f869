/*
 * Gives each command one lazily created TSession built on the context's console UI, connected at
 * most once. Session opens only an existing database, SessionMakingDatabase connects in every
 * case, and Fail turns the UI's state into the exception that ends a command.
 */
#include "TCliContext.h"

#include "CliExit.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "session/TSession.h"

#include <QDir>

TCliContext::TCliContext() = default;
TCliContext::~TCliContext() = default;

// Creates the session on first use without connecting it, so its settings and database checks work
// before any connection exists.
TSession& TCliContext::Unconnected()
{
    if (!FSession)
        FSession = std::make_unique<TSession>(FUi);
    return *FSession;
}

TSession& TCliContext::Session()
{
    TSession& session = Unconnected();
    // After a connection, later calls skip the existence check; otherwise a missing database is
    // reported, naming the server database or the program folder, rather than created.
    if (FConnected || session.DatabaseExists())
        return Connected();
    if (session.Connection().IsServerKind())
        throw TCliError(ceFailure,
            TrFormat(QStringLiteral("databázi %s nelze otevřít"), { session.Connection().DatabaseName() }));
    throw TCliError(ceFailure,
        TrFormat(QStringLiteral(
                     "v programové složce \"%s\" není databáze (založí ji až příkaz, který ukládá data)"),
            { QDir::toNativeSeparators(QDir::cleanPath(ProgramFolder())) }));
}

TSession& TCliContext::SessionMakingDatabase()
{
    Unconnected();
    return Connected();
}

TSession& TCliContext::Connected()
{
    TSession& session = Unconnected();
    // A failed Connect throws and leaves FConnected false, so a later call tries to connect again.
    if (FConnected)
        return session;
    if (!session.Connect())
        throw TCliError(ceFailure,
            TrFormat(QStringLiteral("databázi %s nelze otevřít: %s"),
                { session.Connection().DatabaseName(), TConsoleUi::OneLine(session.LastError()) }));
    FConnected = true;
    if (const std::optional<int64_t> from = session.Connection().SchemaUpgradedFrom())
        FUi.ShowMessage(mtInformation,
            TrFormat(
                QStringLiteral("schéma databáze bylo převedeno z verze %d na současnou"), { qint64(*from) }));
    return session;
}

void TCliContext::Fail(const QString& what)
{
    // A refusal recorded by the UI takes priority and gives a user error; otherwise the UI's last
    // error, if any, follows what after a colon.
    if (!FUi.Refused().isEmpty())
        throw TCliError(ceUserError, FUi.Refused());
    throw TCliError(
        ceFailure, FUi.LastError().isEmpty() ? what : what + QStringLiteral(": ") + FUi.LastError());
}
