// The IEEE registry text "oui.txt" turned into vendor lines. Every line
// written has the form the vendor import takes, and the import reads back
// the prefix and name written.
#include "FuzzCheck.h"

#include "OuiVendors.h"
#include "database/DbSchema.h"
#include "database/VendorImport.h"

#include <QRegularExpression>
#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QRegularExpression form(QStringLiteral("^([0-9A-F]{2}:[0-9A-F]{2}:[0-9A-F]{2});([^;\\r\\n]+)$"));
    const QString output = OuiToVendorLines(FuzzBytes(data, size));
    if (output.isEmpty())
        return 0;
    FUZZ_CHECK(output.endsWith(QStringLiteral("\r\n")));
    QStringList lines = output.split(QStringLiteral("\r\n"));
    lines.removeLast();
    QSet<QString> seen;
    for (const QString& line : lines) {
        const QRegularExpressionMatch match = form.match(line);
        FUZZ_CHECK(match.hasMatch());
        const QString prefix = match.captured(1);
        const QString name = match.captured(2);
        FUZZ_CHECK(!seen.contains(prefix));
        seen.insert(prefix);
        FUZZ_CHECK(name == name.simplified());
        FUZZ_CHECK(!name.contains(QStringLiteral("//")));

        const std::vector<TVendorLine> read = ParseVendorLines(line, QString());
        FUZZ_CHECK(read.size() == 1);
        FUZZ_CHECK(read.front().Prefix == prefix);
        // The import cuts a name to its column, nothing else.
        FUZZ_CHECK(read.front().Name == name
            || (name.size() > kVendorNameColumnSize && name.startsWith(read.front().Name)));
    }
    // The whole file imports as a whole: no line stops the import early.
    FUZZ_CHECK(ParseVendorLines(output, QString()).size() == static_cast<size_t>(lines.size()));
    return 0;
}
