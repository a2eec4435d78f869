#pragma once

#include <QString>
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
