#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class TFbStatement;
class TFbTransaction;

// Keys of a generator taken a block at a time: one round trip for many rows
// instead of one each. A generator never goes back, so a block is its
// taker's alone, also among stations on one server; keys it does not use
// stay gaps. A block belongs to the connection it came from: once the
// statement has to be prepared again (another connection), the rest of the
// block is dropped.
class TGeneratorKeys
{
public:
    TGeneratorKeys(const QString& generator, int blockSize);
    ~TGeneratorKeys();
    TGeneratorKeys(const TGeneratorKeys&) = delete;
    TGeneratorKeys& operator=(const TGeneratorKeys&) = delete;

    int64_t Next(TFbTransaction& transaction);

private:
    QString FSql;
    int FBlockSize;
    std::unique_ptr<TFbStatement> FReserve;
    int64_t FNext = 0;
    int64_t FLast = -1;
};
