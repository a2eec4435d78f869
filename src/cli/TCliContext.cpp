#include "TCliContext.h"

#include "CliExit.h"
#include "session/TSession.h"

TCliContext::TCliContext() = default;
TCliContext::~TCliContext() = default;

TSession& TCliContext::Unconnected()
{
    if (!FSession)
        FSession = std::make_unique<TSession>(FUi);
    return *FSession;
}

TSession& TCliContext::Session()
{
    TSession& session = Unconnected();
    if (!FConnected) {
        if (!session.Connect())
            throw TCliError(ceFailure,
                QStringLiteral("cannot open the database %1: %2")
                    .arg(session.Connection().DatabaseName(), TConsoleUi::OneLine(session.LastError())));
        FConnected = true;
    }
    return session;
}

void TCliContext::Fail(const QString& what)
{
    if (!FUi.Refused().isEmpty())
        throw TCliError(ceUserError, FUi.Refused());
    throw TCliError(
        ceFailure, FUi.LastError().isEmpty() ? what : what + QStringLiteral(": ") + FUi.LastError());
}
