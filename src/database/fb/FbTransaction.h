#pragma once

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
// An active transaction is rolled back when the object goes away.
class TFbTransaction
{
public:
    explicit TFbTransaction(TFbAttachment& attachment, TFbTransactionKind kind = TFbTransactionKind::Default);
    ~TFbTransaction();
    TFbTransaction(const TFbTransaction&) = delete;
    TFbTransaction& operator=(const TFbTransaction&) = delete;

    void Start();
    void Commit();
    void CommitRetaining();
    void Rollback();
    void RollbackRetaining();

    bool IsActive() const { return FHandle != nullptr; }
    TFbAttachment& Attachment() const { return FAttachment; }
    // Throws when the transaction is not active.
    Firebird::ITransaction* Handle() const;

private:
    friend class TFbAttachment;
    // The connection is closing: end without raising.
    void Abandon();

    TFbAttachment& FAttachment;
    TFbTransactionKind FKind;
    Firebird::ITransaction* FHandle = nullptr;
};
