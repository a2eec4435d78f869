#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

class TFbTransaction;

// A new key from the generator "GEN_" + name + "_ID", read as a 32-bit
// integer; -1 when the generator returns no row. With commitAfter the
// transaction is committed retaining afterwards, also after a failure.
// Database errors are raised (TFbError).
int64_t GetGeneratorId(TFbTransaction& transaction, const QString& name, bool commitAfter);

// Soft: commit retaining when active. Hard: commit, then start again. A
// transaction that is not active is started. Nothing without a transaction.
void CommitWork(TFbTransaction* transaction, bool hard);
// The same with rollback.
void RollbackWork(TFbTransaction* transaction, bool hard);

// A read on the main transaction, committed retaining afterwards, also after
// a failure (which is raised).
template <typename Work> auto ReadWork(TFbTransaction& transaction, Work work)
{
    try {
        auto result = work();
        CommitWork(&transaction, false);
        return result;
    } catch (...) {
        CommitWork(&transaction, false);
        throw;
    }
}

// A change as one piece of work: committed retaining when every statement
// succeeded, otherwise rolled back whole and the failure raised.
template <typename Work> void ChangeWork(TFbTransaction& transaction, Work work)
{
    try {
        work();
    } catch (...) {
        RollbackWork(&transaction, false);
        throw;
    }
    CommitWork(&transaction, false);
}

// The column "pocet" of a count query's row (0 without a row); param names
// its one parameter, when it has one. Runs inside the caller's piece of work.
int64_t CountOf(
    TFbTransaction& transaction, const QString& sql, const QString& param = QString(), int64_t value = 0);

inline QVariant Key(int64_t value)
{
    return QVariant::fromValue<qint64>(value);
}
