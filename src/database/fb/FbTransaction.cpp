/*
 * Manages one transaction handle on a connection. Start creates the handle, Commit and Rollback
 * end it and clear it so Start can begin again, and the retaining forms keep it open. The
 * connection learns of the object at construction and calls Abandon when it closes, which rolls
 * back without throwing.
 */
#include "database/fb/FbTransaction.h"

#include "core/Cp1250.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbClient.h"

#include <ibase.h>

TFbTransaction::TFbTransaction(TFbAttachment& attachment, TFbTransactionKind kind)
    : FAttachment(attachment)
    , FKind(kind)
{
    FAttachment.Register(this);
}

TFbTransaction::~TFbTransaction()
{
    Abandon();
    FAttachment.Unregister(this);
}

void TFbTransaction::Start()
{
    // Starting a transaction that is already active does nothing.
    if (FHandle)
        return;
    static const unsigned char kReadCommittedNoWait[] = {
        isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version, isc_tpb_nowait};
    const bool readCommitted = FKind == TFbTransactionKind::ReadCommittedNoWait;
    FHandle = FbCall([&](Firebird::ThrowStatusWrapper& status) {
        // The Default kind passes no parameter block, so the client library's defaults apply.
        return FAttachment.Handle()->startTransaction(&status, readCommitted ? sizeof kReadCommittedNoWait : 0,
            readCommitted ? kReadCommittedNoWait : nullptr);
    });
}

void TFbTransaction::Commit()
{
    // Cursors of this transaction's statements close before it ends. The handle is cleared only
    // after commit succeeds, so after a failure the transaction is still active and can be rolled
    // back.
    FAttachment.CloseCursorsOf(*this);
    FbCall([&](Firebird::ThrowStatusWrapper& status) { Handle()->commit(&status); });
    FHandle = nullptr;
}

void TFbTransaction::CommitRetaining()
{
    FbCall([&](Firebird::ThrowStatusWrapper& status) { Handle()->commitRetaining(&status); });
}

void TFbTransaction::Rollback()
{
    FAttachment.CloseCursorsOf(*this);
    FbCall([&](Firebird::ThrowStatusWrapper& status) { Handle()->rollback(&status); });
    FHandle = nullptr;
}

void TFbTransaction::RollbackRetaining()
{
    FbCall([&](Firebird::ThrowStatusWrapper& status) { Handle()->rollbackRetaining(&status); });
}

void TFbTransaction::ExecuteImmediate(const QString& sql)
{
    const QByteArray text = ToCp1250(sql);
    FbCall([&](Firebird::ThrowStatusWrapper& status) {
        FAttachment.Handle()->execute(&status, Handle(), static_cast<unsigned>(text.size()), text.constData(),
            kFbSqlDialect, nullptr, nullptr, nullptr, nullptr);
    });
}

Firebird::ITransaction* TFbTransaction::Handle() const
{
    if (!FHandle)
        throw TFbError(QStringLiteral("Transaction is not active"));
    return FHandle;
}

void TFbTransaction::Abandon()
{
    if (!FHandle)
        return;
    FAttachment.CloseCursorsOf(*this);
    Firebird::ITransaction* handle = FHandle;
    // Cleared before rolling back, so the object is inactive even if rollback fails, and the
    // handle is then released instead of being used again.
    FHandle = nullptr;
    try {
        FbCall([&](Firebird::ThrowStatusWrapper& status) { handle->rollback(&status); });
    } catch (const TFbError&) {
        // The connection is gone already; only the handle is left to free.
        handle->release();
    }
}
