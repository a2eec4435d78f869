/*
 * Turns the lines of a scan file into device lines for import. ScanFileLines decodes and splits
 * the bytes, and ReadLine then classifies each line: it skips blanks, caption lines and the
 * scanner's frame lines, and reports foreign layouts. The first line left fixes the layout for the
 * rest of the reader's life. A line holding an OWNER field is read as a header that fills the
 * column map; otherwise every line is read by fixed column positions. Both paths produce a
 * normalized MAC, a lettered position and the nine-field data string, and record the line's date
 * as the last one seen.
 */
#include "CsvScanReader.h"

#include "core/Coordinates.h"
#include "core/Cp1250.h"
#include "core/SystemDateTime.h"

#include <QRegularExpression>

namespace {

// Ends each of the nine fields in the device data string, so DeviceField keeps it out of field
// values.
const QString kFieldEnd = QStringLiteral("||");
// Heard in this line: the live table keeps only the observations of devices
// heard, so a line marked otherwise would lose its observation.
const QString kHeard = QStringLiteral("1");

// A line carrying either caption belongs to a layout this reader does not take; ReadLine reports
// it as ForeignLayout before any splitting.
bool IsForeignLayout(const QString& line)
{
    return line.contains(QStringLiteral("Time (Date + Time)"))
        || line.contains(QStringLiteral("ATTR\tADDRESS\t\t\tSSID"));
}

// The scanner's own lines around the data carry one of these words and no MAC.
bool IsScannerFrameLine(const QString& line, const QStringList& fields)
{
    static const QStringList words = { QStringLiteral("Number"), QStringLiteral("Scanned"),
        QStringLiteral("Complete") };
    // A line counts as frame only when a word appears and no field reads as a MAC, so a device
    // whose SSID contains "Complete" is still read as data.
    const bool framed = std::any_of(words.begin(), words.end(), [&](const QString& word) { return line.contains(word); });
    if (!framed)
        return false;
    return std::none_of(fields.begin(), fields.end(),
        [](const QString& field) { return !NormalizeImportedMac(field).isEmpty(); });
}

// A field as the device line carries it: "||" ends a field there, so it
// cannot stay inside one.
QString DeviceField(QString value)
{
    // One pass of replace can leave a new pair behind, so it loops: "a|||b" becomes "a||b" and
    // then "a|b".
    while (value.contains(kFieldEnd))
        value.replace(kFieldEnd, QStringLiteral("|"));
    // A trailing "|" would run into the "||" that follows it and make "|||", so "x|" is stored as
    // "x".
    if (value.endsWith(u'|'))
        value.chop(1);
    return value;
}

QString OrMinusOne(const QString& value)
{
    // Used for the level, noise and SNR fields, so an empty value is stored as -1.
    return value.isEmpty() ? QStringLiteral("-1") : value;
}

QString FieldAt(const QStringList& fields, int index)
{
    // An index past the end gives an empty string, so a short line yields empty fields instead of
    // failing.
    return fields.value(index).trimmed();
}

// A lettered magnitude of a header-driven file; without a letter the default one.
QString LetteredCoordinate(const QString& token, const QString& defaultLetter)
{
    // HemisphereOfText answers "?" when the token has no hemisphere letter, and the file's default
    // E or N is used instead.
    QString letter = HemisphereOfText(token);
    if (letter == QStringLiteral("?"))
        letter = defaultLetter;
    return NormalizeCoordinateInput(token, letter, true);
}

} // namespace

// Each field is cleaned and followed by "||", so the fields a, b, c give "a||b||c||"; the count of
// fields is not checked.
QString ImportedDeviceData(const QStringList& nineFields)
{
    QString line;
    for (const QString& field : nineFields)
        line += DeviceField(field) + kFieldEnd;
    return line;
}

// A quote opens a quoted field only when nothing but blanks precedes it; inside one, a doubled
// quote adds a quote and a single one closes the field. For example, a;"b;""c""";d splits into a,
// b;"c" and d.
QStringList SplitCsvFields(const QString& line, QChar separator)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"' && field.trimmed().isEmpty()) {
            // Blanks before the opening quote are dropped along with it.
            field.clear();
            quoted = true;
        } else if (c == separator) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field is pushed after the loop, so an empty line gives one empty field and a
    // trailing separator gives an empty last field.
    fields << field;
    return fields;
}

QString NormalizeImportedMac(const QString& text)
{
    QString mac = text.trimmed();
    // Twelve characters are taken as bare hex digits. Colons go in from the right, at 10, 8, 6, 4
    // and 2, so no insert shifts a position still to come: 001122AABBCC becomes 00:11:22:AA:BB:CC.
    if (mac.size() == 12) {
        for (int at = 10; at > 0; at -= 2)
            mac.insert(at, u':');
    }
    mac.replace(u'-', u':');
    if (!IsValidMacText(mac))
        return QString();
    // Beyond IsValidMacText, every position that is not a separator (indexes 2, 5, 8 and so on
    // are) must be a hexadecimal digit.
    for (int i = 0; i < mac.size(); ++i)
        if (i % 3 != 2 && !isxdigit(mac.at(i).toLatin1()))
            return QString();
    return mac;
}

QStringList ScanFileLines(const QByteArray& bytes)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // A final line break leaves one empty last piece, which is dropped; empty lines inside the
    // file stay, and ReadLine skips them.
    QStringList lines = DecodeUtf8OrCp1250(bytes).split(lineBreak);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The names are in the same order as the captions in ReadHeader, which pairs the two by index.
TCsvScanReader::TCsvScanReader(std::function<QDateTime()> clock)
    : FClock(std::move(clock))
    , FColumns({ { { QStringLiteral("mac"), -1 }, { QStringLiteral("ssid"), -1 }, { QStringLiteral("freq"), -1 },
          { QStringLiteral("long"), -1 }, { QStringLiteral("lat"), -1 }, { QStringLiteral("dev_place"), -1 },
          { QStringLiteral("dev_type"), -1 }, { QStringLiteral("antena"), -1 }, { QStringLiteral("owner_name"), -1 },
          { QStringLiteral("dev_address"), -1 } } })
{
}

QStringList TCsvScanReader::Records(const QByteArray& bytes) const
{
    return ScanFileLines(bytes);
}

TCsvLineKind TCsvScanReader::ReadLine(const QString& line, TCsvDeviceLine& device)
{
    if (line.trimmed().isEmpty())
        return TCsvLineKind::Skipped;
    if (IsForeignLayout(line))
        return TCsvLineKind::ForeignLayout;
    // This caption line of the fixed layout carries no device.
    if (line.trimmed().startsWith(QStringLiteral("DATE;TIME;")))
        return TCsvLineKind::Skipped;
    const QStringList fields = SplitCsvFields(line);
    if (IsScannerFrameLine(line, fields))
        return TCsvLineKind::Skipped;
    // Only the first line to get this far decides the layout; it is a header when any field is
    // exactly OWNER, and in that case it yields no device.
    if (!FLayoutKnown) {
        FLayoutKnown = true;
        FHeaderDriven = std::any_of(
            fields.begin(), fields.end(), [](const QString& field) { return field.trimmed() == QStringLiteral("OWNER"); });
        if (FHeaderDriven) {
            ReadHeader(fields);
            return TCsvLineKind::Header;
        }
    }
    return FHeaderDriven ? HeaderDrivenLine(fields, device) : FixedLine(fields, device);
}

void TCsvScanReader::ReadHeader(const QStringList& fields)
{
    static const char* const headers[] = { "MAC", "SSID", "FREQ", "LONGITUDE", "LATITUDE", "PLACE", "DEVICE", "ANTENNA",
        "OWNER", "ADRESS" };
    for (size_t entry = 0; entry < FColumns.size(); ++entry) {
        const QString header = QString::fromLatin1(headers[entry]);
        const auto found = std::find_if(
            fields.begin(), fields.end(), [&](const QString& field) { return field.trimmed() == header; });
        // FieldOrder is 1-based: a caption in the first field gives 1, and a missing one gives -1.
        // Column subtracts the one again.
        FColumns[entry].FieldOrder = found == fields.end() ? -1 : static_cast<int>(found - fields.begin()) + 1;
    }
}

QString TCsvScanReader::Column(const QStringList& fields, const QString& name) const
{
    for (const TCSVImportField& column : FColumns)
        if (column.Name == name)
            return column.FieldOrder < 1 ? QString() : FieldAt(fields, column.FieldOrder - 1);
    return QString();
}

TCsvLineKind TCsvScanReader::FixedLine(const QStringList& fields, TCsvDeviceLine& device)
{
    // In the fixed layout the MAC is field 6 (0-based). On a bad MAC the raw text is kept in
    // device.Mac so the caller can show it.
    device.Mac = NormalizeImportedMac(FieldAt(fields, 6));
    if (device.Mac.isEmpty()) {
        device.Mac = FieldAt(fields, 6);
        return TCsvLineKind::BadMac;
    }
    const QString longitude = FieldAt(fields, 2);
    const QString latitude = FieldAt(fields, 3);
    device.Position.DateString = fields.value(0);
    device.Position.TimeString = fields.value(1);
    // Empty coordinates become 0, and the letters are always E and N in this layout.
    device.Position.LongString = QStringLiteral("E") + (longitude.isEmpty() ? QStringLiteral("0") : longitude);
    device.Position.LatString = QStringLiteral("N") + (latitude.isEmpty() ? QStringLiteral("0") : latitude);
    // The nine fields are: the heard flag, the attributes (5), the MAC, the SSID (7), the radio
    // name (13), the frequency (9), and then level, noise and SNR (10 to 12).
    device.Data = ImportedDeviceData({ kHeard, FieldAt(fields, 5), device.Mac, FieldAt(fields, 7),
        FieldAt(fields, 13), FieldAt(fields, 9), OrMinusOne(FieldAt(fields, 10)),
        OrMinusOne(FieldAt(fields, 11)), OrMinusOne(FieldAt(fields, 12)) });
    // Only device lines update the last date; skipped and bad-MAC lines leave it as it was.
    FLastDateText = device.Position.DateString;
    return TCsvLineKind::Device;
}

TCsvLineKind TCsvScanReader::HeaderDrivenLine(const QStringList& fields, TCsvDeviceLine& device)
{
    const QString macToken = Column(fields, QStringLiteral("mac"));
    device.Mac = NormalizeImportedMac(macToken);
    if (device.Mac.isEmpty()) {
        device.Mac = macToken;
        return TCsvLineKind::BadMac;
    }
    // Header-driven lines carry no time of their own, so each one is stamped with the injected
    // clock.
    const QDateTime now = FClock();
    device.Position.DateString = SystemDateText(now.date());
    device.Position.TimeString = now.time().toString(Qt::ISODate);
    device.Position.LongString = LetteredCoordinate(Column(fields, QStringLiteral("long")), QStringLiteral("E"));
    device.Position.LatString = LetteredCoordinate(Column(fields, QStringLiteral("lat")), QStringLiteral("N"));
    // The second field is always "B", the fifth is always empty and the last three are always -1
    // in this layout.
    device.Data = ImportedDeviceData({ kHeard, QStringLiteral("B"), device.Mac,
        Column(fields, QStringLiteral("ssid")), QString(), Column(fields, QStringLiteral("freq")),
        QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1") });
    // The first non-empty owner value wins, and later lines do not replace it.
    if (FOwnerName.isEmpty())
        FOwnerName = Column(fields, QStringLiteral("owner_name"));
    FLastDateText = device.Position.DateString;
    return TCsvLineKind::Device;
}
