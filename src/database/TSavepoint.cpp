#include "database/TSavepoint.h"

#include "core/QuietErrorLog.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbError.h"
#include "database/fb/FbTransaction.h"

TSavepoint::TSavepoint(TFbTransaction& transaction, const QString& name)
    : FTransaction(transaction)
    , FName(name)
{
    FTransaction.ExecuteImmediate(QStringLiteral("SAVEPOINT ") + FName);
}

TSavepoint::~TSavepoint()
{
    if (!FOpen)
        return;
    try {
        FTransaction.ExecuteImmediate(QStringLiteral("ROLLBACK TO SAVEPOINT ") + FName);
        FTransaction.ExecuteImmediate(QStringLiteral("RELEASE SAVEPOINT ") + FName + QStringLiteral(" ONLY"));
    } catch (const TFbError& error) {
        // The failure that brought us here is the one the caller hears about;
        // a transaction that cannot even roll back is rolled back whole by
        // whoever ends it.
        WriteErrorLogQuietly(error.Message());
    }
}

void TSavepoint::Release()
{
    FTransaction.ExecuteImmediate(QStringLiteral("RELEASE SAVEPOINT ") + FName + QStringLiteral(" ONLY"));
    FOpen = false;
}
