// The .dbb reader on any bytes. What it reads compresses into a .dbb that
// reads back to the same bytes; a failure is an exception, never a crash.
#include "FuzzCheck.h"

#include "database/DbbFormat.h"

#include <QBuffer>
#include <stdexcept>

namespace {

// Output kept only up to a limit (a small .dbb may expand a thousandfold).
constexpr qint64 kKeptOutput = 4 << 20;

class TCappedBuffer : public QIODevice
{
public:
    TCappedBuffer() { open(QIODevice::WriteOnly); }
    QByteArray Bytes;
    qint64 Written = 0;

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (Bytes.size() + size <= kKeptOutput)
            Bytes.append(data, size);
        Written += size;
        return size;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray input = FuzzBytes(data, size);
    QBuffer source(&input);
    source.open(QIODevice::ReadOnly);
    TCappedBuffer target;
    qint64 lastPosition = -1;
    try {
        DecompressDbb(source, target, [&](qint64 streamSize, qint64 streamPos) {
            FUZZ_CHECK(streamPos >= lastPosition && streamPos <= streamSize);
            lastPosition = streamPos;
        });
    } catch (const std::runtime_error&) {
        return 0;
    }
    if (target.Written != target.Bytes.size())
        return 0;

    QByteArray plain = target.Bytes;
    QBuffer plainSource(&plain);
    plainSource.open(QIODevice::ReadOnly);
    QByteArray packed;
    QBuffer packedTarget(&packed);
    packedTarget.open(QIODevice::WriteOnly);
    CompressDbb(plainSource, packedTarget, {});
    packedTarget.close();

    QBuffer packedSource(&packed);
    packedSource.open(QIODevice::ReadOnly);
    TCappedBuffer again;
    DecompressDbb(packedSource, again, {});
    FUZZ_CHECK(again.Bytes == plain);
    return 0;
}
