// watchlist.dat and its CSV, line by line as the list reads its files. A
// written line reads back to a device that writes out the same line; a line
// taken for the CSV header never becomes a device.
#include "FuzzCheck.h"

#include "core/Cp1250.h"
#include "measurement/WatchListFiles.h"

#include <QRegularExpression>

namespace {

// A line read and written again is the form the list keeps; that form reads
// back and writes out unchanged.
template <typename Parse, typename Write>
void CheckRoundTrip(const QString& line, Parse parse, Write write)
{
    const std::optional<TWatchRlanDevice> device = parse(line);
    if (!device)
        return;
    const QString written = write(*device);
    const std::optional<TWatchRlanDevice> reread = parse(written);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(write(*reread) == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    for (const QString& line : DecodeUtf8OrCp1250(FuzzBytes(data, size)).split(lineBreak)) {
        CheckRoundTrip(line, ParseWatchListDatLine, WatchListDatLine);
        CheckRoundTrip(line, ParseWatchListCsvLine, WatchListCsvLine);
        if (IsWatchListCsvHeader(line))
            FUZZ_CHECK(!ParseWatchListCsvLine(line).has_value());
    }
    return 0;
}
