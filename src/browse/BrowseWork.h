#pragma once

#include "database/DbWork.h"
#include "database/fb/FbTransaction.h"

#include <QVariant>
#include <cstdint>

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
