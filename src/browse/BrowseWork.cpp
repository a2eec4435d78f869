/*
 * Runs a count query on the caller's transaction, binding its key parameter only when one is
 * named.
 */
#include "browse/BrowseWork.h"

#include "database/fb/FbStatement.h"

int64_t CountOf(TFbTransaction& transaction, const QString& sql, const QString& param, int64_t value)
{
    TFbStatement count(transaction, sql);
    if (!param.isEmpty())
        count.SetParam(param, Key(value));
    count.Execute();
    return count.Fetch() ? count.AsInt64(QStringLiteral("pocet")) : 0;
}
