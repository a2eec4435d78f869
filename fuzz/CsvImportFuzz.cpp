// Lines of a scan file as the CSV import reads them: every device line the
// reader gives has its nine fields, a MAC in the colon form, and a position
// the live table can take; nothing else reaches the live table.
#include "FuzzCheck.h"

#include "core/Coordinates.h"
#include "core/PreparedLine.h"
#include "exchange/CsvScanReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TCsvScanReader reader([] { return QDateTime(QDate(2024, 5, 2), QTime(12, 0)); });
    for (const QString& line : ScanFileLines(FuzzBytes(data, size))) {
        TCsvDeviceLine device;
        const TCsvLineKind kind = reader.ReadLine(line, device);
        if (kind != TCsvLineKind::Device)
            continue;
        // Exactly nine fields, each ended by the delimiter.
        FUZZ_CHECK(device.Data.endsWith(QStringLiteral("||")));
        const QStringList fields = SplitByDelimiter(device.Data, -1, QStringLiteral("||"));
        FUZZ_CHECK(fields.size() == kPreparedLineFieldCount);
        FUZZ_CHECK(fields.join(QStringLiteral("||")) + QStringLiteral("||") == device.Data);
        FUZZ_CHECK(fields.at(0) == QStringLiteral("1"));
        FUZZ_CHECK(fields.at(2) == device.Mac);
        FUZZ_CHECK(IsValidMacText(device.Mac));
        FUZZ_CHECK(!device.Mac.contains(u'|'));
        if (!reader.HeaderDriven()) {
            FUZZ_CHECK(device.Position.LongString.startsWith(u'E'));
            FUZZ_CHECK(device.Position.LatString.startsWith(u'N'));
        }
    }
    return 0;
}
