// watchlist.dat and its CSV, line by line as the list reads its files. A
// written line reads back to a device that writes out the same line; a line
// taken for the CSV header never becomes a device; an entry whose texts are
// the input's lines comes back from either file with the same texts.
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

// The texts an entry keeps in both files.
const QList<QString TWatchRlanDevice::*> kTexts
    = { &TWatchRlanDevice::Mac, &TWatchRlanDevice::SSID, &TWatchRlanDevice::Radioname,
          &TWatchRlanDevice::Poznamka, &TWatchRlanDevice::StrLat, &TWatchRlanDevice::StrLon };

QStringList Texts(const TWatchRlanDevice& device)
{
    QStringList texts;
    for (QString TWatchRlanDevice::*text : kTexts)
        texts << device.*text;
    return texts;
}

// Any texts but line breaks, which no entry's text holds.
void CheckTextsComeBack(const QStringList& lines)
{
    TWatchRlanDevice device;
    for (qsizetype i = 0; i < kTexts.size(); ++i)
        device.*kTexts[i] = lines.value(i);
    const std::optional<TWatchRlanDevice> fromDat = ParseWatchListDatLine(WatchListDatLine(device));
    FUZZ_CHECK(fromDat && Texts(*fromDat) == Texts(device));
    // The CSV keeps entries with a MAC only.
    device.Mac = QStringLiteral("00:0C:42:11:22:33");
    const std::optional<TWatchRlanDevice> fromCsv = ParseWatchListCsvLine(WatchListCsvLine(device));
    FUZZ_CHECK(fromCsv && Texts(*fromCsv) == Texts(device));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r?\n"));
    const QStringList lines = DecodeUtf8OrCp1250(FuzzBytes(data, size)).split(lineBreak);
    CheckTextsComeBack(lines);
    for (const QString& line : lines) {
        CheckRoundTrip(line, ParseWatchListDatLine, WatchListDatLine);
        CheckRoundTrip(line, ParseWatchListCsvLine, WatchListCsvLine);
        if (IsWatchListCsvHeader(line))
            FUZZ_CHECK(!ParseWatchListCsvLine(line).has_value());
    }
    return 0;
}
