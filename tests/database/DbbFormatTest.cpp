/*
 * Tests the DBB backup format, which is a single plain zlib stream at level 9. The test checks
 * that zlib's own uncompress reads it and that DecompressDbb round-trips it. It also checks that
 * the progress callback fires once per kDbbBlockSize block, that damaged input raises
 * std::runtime_error, and that reading stops at the end of the stream. Compress and Decompress
 * wrap CompressDbb and DecompressDbb over in-memory QBuffers.
 */
#include "database/DbbFormat.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <stdexcept>
#include <zlib.h>

namespace {

QByteArray Sample(int size)
{
    // Every third byte comes from a random generator with the fixed seed 7, and the rest cycle
    // through 'a' to 'g'. The data is therefore both repeatable and partly compressible.
    QByteArray bytes(size, '\0');
    QRandomGenerator random(7);
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(i % 3 == 0 ? random.bounded(256) : 'a' + i % 7);
    return bytes;
}

QByteArray Compress(const QByteArray& data, QList<qint64>* positions = nullptr)
{
    QBuffer source;
    source.setData(data);
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    // The callback receives the total input size and the current position, and every call must
    // report the full size.
    CompressDbb(source, target, [&](qint64 size, qint64 position) {
        EXPECT_EQ(size, data.size());
        if (positions)
            positions->append(position);
    });
    return target.data();
}

QByteArray Decompress(const QByteArray& dbb, QBuffer* sourceOut = nullptr)
{
    QBuffer local;
    QBuffer& source = sourceOut ? *sourceOut : local;
    source.setData(dbb);
    source.open(QIODevice::ReadOnly);
    QBuffer target;
    target.open(QIODevice::WriteOnly);
    // An empty callback means no progress reporting. When a buffer is passed in, the caller can
    // inspect its position afterwards.
    DecompressDbb(source, target, {});
    return target.data();
}

} // namespace

TEST(DbbFormat, OneZlibStreamAtLevelNineRoundTrips)
{
    // The sizes cover an empty input, one byte, exactly one block, and three blocks plus 17 bytes.
    for (const int size : {0, 1, kDbbBlockSize, 3 * kDbbBlockSize + 17}) {
        SCOPED_TRACE(size);
        const QByteArray data = Sample(size);
        QList<qint64> positions;
        const QByteArray dbb = Compress(data, &positions);
        // Plain zlib reads it: header 78 DA (level 9), no framing of our own.
        ASSERT_GE(dbb.size(), 2);
        EXPECT_EQ(static_cast<unsigned char>(dbb[0]), 0x78);
        EXPECT_EQ(static_cast<unsigned char>(dbb[1]), 0xDA);
        // The buffer is one byte larger than the data, so uncompress has room to spare. It must
        // still report exactly `size` bytes.
        QByteArray plain(size + 1, '\0');
        uLongf plainSize = static_cast<uLongf>(plain.size());
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(plain.data()), &plainSize, reinterpret_cast<const Bytef*>(dbb.constData()),
                      static_cast<uLong>(dbb.size())),
            Z_OK);
        EXPECT_EQ(plain.left(static_cast<qsizetype>(plainSize)), data);
        EXPECT_EQ(Decompress(dbb), data);
        // Progress after every block, ending at the size.
        EXPECT_EQ(positions.size(), (size + kDbbBlockSize - 1) / kDbbBlockSize);
        if (!positions.isEmpty()) {
            EXPECT_EQ(positions.last(), size);
        }
    }
}

TEST(DbbFormat, DamagedBackupsFail)
{
    const QByteArray dbb = Compress(Sample(100000));
    // A stream cut in half, or missing only its last byte, must fail rather than return partial
    // data.
    EXPECT_THROW(Decompress(dbb.left(dbb.size() / 2)), std::runtime_error);
    EXPECT_THROW(Decompress(dbb.left(dbb.size() - 1)), std::runtime_error); // the checksum is cut
    QByteArray flipped = dbb;
    // XOR with 0x55 changes one byte in the middle of the stream.
    flipped[dbb.size() / 2] = static_cast<char>(flipped[dbb.size() / 2] ^ 0x55);
    EXPECT_THROW(Decompress(flipped), std::runtime_error);
    EXPECT_THROW(Decompress("not a zlib stream at all"), std::runtime_error);
    EXPECT_THROW(Decompress(QByteArray()), std::runtime_error);
}

TEST(DbbFormat, ReadingStopsAtTheEndOfTheStream)
{
    const QByteArray dbb = Compress("payload");
    QBuffer source;
    EXPECT_EQ(Decompress(dbb + "TRAILER", &source), "payload");
    // The source is left positioned just after the zlib stream, so the "TRAILER" bytes are never
    // read.
    EXPECT_EQ(source.pos(), dbb.size());
}
