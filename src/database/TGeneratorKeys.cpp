/*
 * Hands out keys from blocks reserved by advancing a Firebird generator by the block size in one
 * query.
 */
#include "database/TGeneratorKeys.h"

#include "database/fb/FbStatement.h"

TGeneratorKeys::TGeneratorKeys(const QString& generator, int blockSize)
    : FSql(
        QStringLiteral("SELECT GEN_ID(%1, %2) AS last_key FROM RDB$DATABASE").arg(generator).arg(blockSize))
    , FBlockSize(blockSize)
{
}

TGeneratorKeys::~TGeneratorKeys() = default;

int64_t TGeneratorKeys::Next(TFbTransaction& transaction)
{
    if (!FReserve || !FReserve->IsPrepared()) {
        FReserve = std::make_unique<TFbStatement>(transaction, FSql);
        FNext = 0;
        // FLast below FNext forces a fresh block on this call.
        FLast = -1;
    }
    if (FNext > FLast) {
        FReserve->Execute();
        FReserve->Fetch();
        FLast = FReserve->AsInt64(QStringLiteral("last_key"));
        FReserve->Close();
        // GEN_ID returns the generator after adding the block size, so with 64 a result of 128
        // yields keys 65 through 128.
        FNext = FLast - FBlockSize + 1;
    }
    return FNext++;
}
