#pragma once

#include "database/ObservationClusters.h"

#include <QString>
#include <cstdint>
#include <memory>

class TFbStatement;
class TFbTransaction;

// Observation rows inserted a block at a time: one EXECUTE BLOCK that holds
// a fixed number of rows, prepared once, so that a server hears one round
// trip per block instead of one per row. Rows wait in the statement's
// parameters until the block is full or Flush is called; both run on the
// transaction the insert was made on.
class TObservationBlockInsert
{
public:
    static constexpr int kRows = 32;

    // table: ZAZNAMY or TMP_ZAZNAMY.
    TObservationBlockInsert(TFbTransaction& transaction, const QString& table);
    ~TObservationBlockInsert();
    TObservationBlockInsert(const TObservationBlockInsert&) = delete;
    TObservationBlockInsert& operator=(const TObservationBlockInsert&) = delete;

    void Add(int64_t macId, const TObservationRow& row);
    // Inserts the rows that wait, in one statement: all of them or, on a
    // failure, none. They are gone also when that fails.
    void Flush();
    // False once the connection it was prepared on has closed.
    bool IsPrepared() const;

private:
    std::unique_ptr<TFbStatement> FStatement;
    int FWaiting = 0;
};
