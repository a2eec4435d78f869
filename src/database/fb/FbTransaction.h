#pragma once

#include "database/fb/IFbDependent.h"

#include <QString>

namespace Firebird {
class ITransaction;
}
class TFbAttachment;

enum class TFbTransactionKind {
    // The client library's defaults: concurrency, wait, read-write.
    Default,
    // read_committed, rec_version, nowait.
    ReadCommittedNoWait,
};

// A transaction of one connection that can be started again after it ended.
// An active transaction is rolled back when the object goes away. It reaches
// its connection directly; the connection ends it as an IFbDependent.
class TFbTransaction : public IFbDependent
{
public:
    explicit TFbTransaction(TFbAttachment& attachment, TFbTransactionKind kind = TFbTransactionKind::Default);
    ~TFbTransaction() override;
    TFbTransaction(const TFbTransaction&) = delete;
    TFbTransaction& operator=(const TFbTransaction&) = delete;

    void Start();
    void Commit();
    void CommitRetaining();
    void Rollback();
    void RollbackRetaining();

    // One statement without parameters (DDL and the like), prepared and run
    // at once on this transaction.
    void ExecuteImmediate(const QString& sql);

    bool IsActive() const { return FHandle != nullptr; }
    TFbAttachment& Attachment() const { return FAttachment; }
    // Throws when the transaction is not active.
    Firebird::ITransaction* Handle() const;

private:
    // A transaction opens no rows of its own.
    void AbandonCursorsOf(const TFbTransaction&) override { }
    // The connection is closing: end without raising.
    void Abandon() override;

    TFbAttachment& FAttachment;
    TFbTransactionKind FKind;
    Firebird::ITransaction* FHandle = nullptr;
};
