// WiGLE CSV files as the import reads them: every device line the reader
// gives has its nine fields, a MAC in the colon form and a lettered position
// within the globe's limits; nothing else reaches the live table.
#include "FuzzCheck.h"

#include "core/Coordinates.h"
#include "core/PreparedLine.h"
#include "exchange/WigleScanReader.h"

namespace {

bool LetteredWithin(const QString& text, QChar positive, QChar negative, double limit)
{
    if (text.isEmpty() || (text.at(0) != positive && text.at(0) != negative))
        return false;
    bool ok = false;
    const double magnitude = text.mid(1).toDouble(&ok);
    return ok && magnitude >= 0 && magnitude <= limit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TWigleScanReader reader;
    bool foreign = false;
    for (const QString& record : reader.Records(FuzzBytes(data, size))) {
        TCsvDeviceLine device;
        const TCsvLineKind kind = reader.ReadLine(record, device);
        // The import stops at a foreign layout; the reader says so only before any data.
        FUZZ_CHECK(!foreign);
        if (kind == TCsvLineKind::ForeignLayout) {
            foreign = true;
            break;
        }
        if (kind != TCsvLineKind::Device)
            continue;
        FUZZ_CHECK(device.Data.endsWith(QStringLiteral("||")));
        const QStringList fields = SplitByDelimiter(device.Data, -1, QStringLiteral("||"));
        FUZZ_CHECK(fields.size() == kPreparedLineFieldCount);
        FUZZ_CHECK(fields.at(2) == device.Mac);
        FUZZ_CHECK(IsValidMacText(device.Mac));
        FUZZ_CHECK(LetteredWithin(device.Position.LatString, u'N', u'S', 90));
        FUZZ_CHECK(LetteredWithin(device.Position.LongString, u'E', u'W', 180));
        FUZZ_CHECK(device.Position.IsComplete());
    }
    return 0;
}
