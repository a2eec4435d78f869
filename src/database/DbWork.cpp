/*
 * Ends pieces of work on a TFbTransaction and runs two small reads, a generator key and a count.
 * CommitWork and RollbackWork share EndWork, which leaves the transaction started after either, so
 * the next statement finds it open.
 */
#include "database/DbWork.h"

#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"

int64_t GetGeneratorId(TFbTransaction& transaction, const QString& name, bool commitAfter)
{
    int64_t key = -1;
    try {
        // The generator is stepped by one, so each call uses up a key.
        TFbStatement query(transaction, QStringLiteral("SELECT GEN_ID(GEN_") + name + QStringLiteral("_ID,1) FROM RDB$DATABASE"));
        query.Execute();
        if (query.Fetch())
            key = static_cast<int32_t>(query.AsInt64(QStringLiteral("GEN_ID")));
    } catch (...) {
        if (commitAfter)
            CommitWork(&transaction, false);
        throw;
    }
    if (commitAfter)
        CommitWork(&transaction, false);
    return key;
}

namespace {

void EndWork(TFbTransaction* transaction, bool hard, void (TFbTransaction::*retaining)(), void (TFbTransaction::*ending)())
{
    if (!transaction)
        return;
    // A soft end keeps the transaction running through its retaining call. A hard end closes it,
    // and Start opens a new one. An inactive transaction is only started.
    if (transaction->IsActive()) {
        if (!hard) {
            (transaction->*retaining)();
            return;
        }
        (transaction->*ending)();
    }
    transaction->Start();
}

} // namespace

void CommitWork(TFbTransaction* transaction, bool hard)
{
    EndWork(transaction, hard, &TFbTransaction::CommitRetaining, &TFbTransaction::Commit);
}

void RollbackWork(TFbTransaction* transaction, bool hard)
{
    EndWork(transaction, hard, &TFbTransaction::RollbackRetaining, &TFbTransaction::Rollback);
}

int64_t CountOf(TFbTransaction& transaction, const QString& sql, const QString& param, int64_t value)
{
    TFbStatement count(transaction, sql);
    if (!param.isEmpty())
        count.SetParam(param, Key(value));
    count.Execute();
    // A query that returns no row counts as 0.
    return count.Fetch() ? count.AsInt64(QStringLiteral("pocet")) : 0;
}
