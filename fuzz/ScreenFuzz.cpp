// The radio screen path: terminal codes stripped, the screen cut into lines,
// then the scan and the snooper parsers on it, twice (the second screen uses
// the column positions the first one found). Every prepared line has its
// header and nine fields.
#include "FuzzCheck.h"

#include "core/PreparedLine.h"
#include "scanner/ScanOutputParsers.h"
#include "scanner/TMikrotikIntefaceInforation.h"
#include "scanner/TerminalCodes.h"
#include "core/TextLines.h"

namespace {

void CheckPreparedLines(const QStringList& prepared)
{
    for (const QString& line : prepared) {
        FUZZ_CHECK(line.startsWith(QStringLiteral("[||]||")));
        QString fields = line;
        StripLineHeader(fields);
        FUZZ_CHECK(SplitByDelimiter(fields, 0, QString::fromLatin1(kPreparedLineDelimiter)).size()
            == kPreparedLineFieldCount);
        FUZZ_CHECK(fields.endsWith(QLatin1String(kPreparedLineDelimiter)));
    }
}

void ParseTwice(void (*parse)(const QStringList&, TSectionBegins&, QStringList&), const QStringList& screen)
{
    TMikrotikIntefaceInforation interface;
    for (int pass = 0; pass < 2; ++pass) {
        QStringList prepared;
        parse(screen, interface.ScanBegins, prepared);
        CheckPreparedLines(prepared);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString stripped = StripTerminalCodes(QString::fromUtf8(FuzzBytes(data, size)));
    FUZZ_CHECK(!stripped.contains(QChar(0)));
    const QStringList screen = SplitTextLines(stripped);
    ParseTwice(ParseScanOutput, screen);
    ParseTwice(ParseSnooperOutput, screen);
    return 0;
}
