#include "WatchListFiles.h"

#include "IntText.h"
#include "core/Coordinates.h"
#include "core/PreparedLine.h"
#include "core/SystemDateTime.h"

#include <QStringList>
#include <utility>

namespace {

constexpr int kFieldCount = 11;
const QString kDatDelimiter = QStringLiteral("||");
const QString kCsvDelimiter = QStringLiteral(";");

QString CatchCoordinateText(const QString& letter, double magnitude, const QString& separator)
{
    return letter + separator + QString::number(magnitude, 'f', 6);
}

// Caught entries keep their catch time; the position only when both letters are known.
void CatchTexts(const TWatchRlanDevice& device, const QString& separator, QString& time, QString& latitude,
                QString& longitude)
{
    if (!device.Catched)
        return;
    time = SystemDateTimeText(device.ChatchTime);
    if (!device.HasCatchPosition())
        return;
    latitude = CatchCoordinateText(device.CatchLatChar, device.CatchLatCoord, separator);
    longitude = CatchCoordinateText(device.CatchLonChar, device.CatchLonCoord, separator);
}

QString JoinFields(const QStringList& fields, const QString& delimiter)
{
    QString line;
    for (const QString& field : fields)
        line += field + delimiter;
    return line;
}

// watchlist.dat: a line whose texts hold "|" carries a backslash as twelfth
// field, and its fields are escaped ("\\" a backslash, "\p" a "|"), so
// that no field holds the delimiter. Lines without it are read literally,
// as older files were written.
const QString kDatEscapedMark = QStringLiteral("\\");

QString DatLine(const QStringList& fields)
{
    if (!fields.join(QString()).contains(u'|'))
        return JoinFields(fields, kDatDelimiter);
    QStringList escaped;
    for (const QString& field : fields)
        escaped << QString(field).replace(u'\\', QStringLiteral("\\\\")).replace(u'|', QStringLiteral("\\p"));
    return JoinFields(escaped << kDatEscapedMark, kDatDelimiter);
}

QString UnescapeDatField(const QString& field)
{
    QString text;
    for (qsizetype i = 0; i < field.size(); ++i) {
        const QChar next = i + 1 < field.size() ? field[i + 1] : QChar();
        if (field[i] == u'\\' && (next == u'\\' || next == u'p')) {
            text += next == u'p' ? u'|' : u'\\';
            ++i;
        } else {
            text += field[i];
        }
    }
    return text;
}

// The CSV in the way of RFC 4180 with ";": a field that holds ";" or a quote
// is quoted, its quotes doubled.
QString CsvLine(const QStringList& fields)
{
    QStringList quoted;
    for (const QString& field : fields)
        quoted << (field.contains(u';') || field.contains(u'"')
                ? u'"' + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"'
                : field);
    return JoinFields(quoted, kCsvDelimiter);
}

// The quoted field that starts at start: its text and the position after its
// closing quote, which ends the line or stands before a ";". Nothing when the
// field is not quoted so (a quote that began an unquoted text in an older
// file): it is then read up to the next ";" as before.
std::optional<std::pair<QString, qsizetype>> QuotedCsvField(const QString& line, qsizetype start)
{
    if (start >= line.size() || line[start] != u'"')
        return std::nullopt;
    QString text;
    for (qsizetype i = start + 1; i < line.size(); ++i) {
        if (line[i] != u'"') {
            text += line[i];
        } else if (i + 1 < line.size() && line[i + 1] == u'"') {
            text += u'"';
            ++i;
        } else if (i + 1 == line.size() || line[i + 1] == u';') {
            return std::pair { text, i + 1 };
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// The fields as SplitByDelimiter parts them (no empty field after the last
// ";"), quoted fields read whole.
QStringList SplitCsvFields(const QString& line)
{
    QStringList fields;
    qsizetype start = 0;
    while (start < line.size()) {
        qsizetype end = 0;
        if (const auto quoted = QuotedCsvField(line, start)) {
            fields << quoted->first;
            end = quoted->second;
        } else {
            end = line.indexOf(u';', start);
            if (end < 0)
                end = line.size();
            fields << line.mid(start, end - start);
        }
        if (end == line.size() && fields.size() == 1)
            return {}; // no delimiter at all
        start = end + 1;
    }
    return fields;
}

void ReadCatchTime(const QString& text, TWatchRlanDevice& device)
{
    if (!text.trimmed().isEmpty())
        device.ChatchTime = ParseSystemDateTime(text);
    device.Catched = device.ChatchTime.isValid();
}

// "N50.123456" or "N 50.123456": the letter first, then the magnitude. A
// position is kept only when both coordinates convert.
void ReadCatchPosition(const QString& latitude, const QString& longitude, TWatchRlanDevice& device)
{
    if (latitude.isEmpty() || longitude.isEmpty())
        return;
    const double lat = ParseDecimalText(latitude.mid(1).trimmed());
    const double lon = ParseDecimalText(longitude.mid(1).trimmed());
    if (lat == kNotANumber || lon == kNotANumber)
        return;
    device.CatchLatCoord = lat;
    device.CatchLatChar = latitude.left(1);
    device.CatchLonCoord = lon;
    device.CatchLonChar = longitude.left(1);
}

// The eleven fields; empty for a line with fewer.
QStringList FirstFields(const QStringList& fields)
{
    return fields.size() < kFieldCount ? QStringList() : fields.mid(0, kFieldCount);
}

QStringList SplitDatFields(const QString& line)
{
    QStringList fields = SplitByDelimiter(line, 0, kDatDelimiter);
    if (fields.size() > kFieldCount && fields[kFieldCount] == kDatEscapedMark)
        for (QString& field : fields)
            field = UnescapeDatField(field);
    return FirstFields(fields);
}

} // namespace

QString WatchListDatLine(const TWatchRlanDevice& device)
{
    QString time, latitude, longitude;
    CatchTexts(device, QString(), time, latitude, longitude);
    return DatLine({ device.Mac, device.SSID, device.Radioname, QString::number(device.Freq), device.Poznamka,
        QString::number(device.Level), device.StrLat, device.StrLon, time, latitude, longitude });
}

std::optional<TWatchRlanDevice> ParseWatchListDatLine(const QString& line)
{
    const QStringList fields = SplitDatFields(line);
    if (fields.isEmpty())
        return std::nullopt;
    TWatchRlanDevice device;
    device.Mac = fields[0];
    device.SSID = fields[1];
    device.Radioname = fields[2];
    device.Freq = IntOr(fields[3], -1);
    device.Poznamka = fields[4];
    device.Level = IntOr(fields[5], kNeverCaughtLevel);
    device.StrLat = fields[6];
    device.StrLon = fields[7];
    ReadCatchTime(fields[8], device);
    ReadCatchPosition(fields[9], fields[10], device);
    return device;
}

QString WatchListCsvHeader()
{
    return JoinFields({ "mac", "ssid", "radioname", "zemepisna sirka", "zemmepisna delka", "frekvence", "poznamka",
                        "datum a cas zachyceni", "uroven", "zemepisna sirka pri zachyceni",
                        "zmepisna delka pri zachyceni" },
                      kCsvDelimiter);
}

bool IsWatchListCsvHeader(const QString& line)
{
    return line.section(kCsvDelimiter, 0, 0).trimmed().compare(QStringLiteral("mac"), Qt::CaseInsensitive) == 0;
}

QString WatchListCsvLine(const TWatchRlanDevice& device)
{
    QString time, latitude, longitude;
    CatchTexts(device, QStringLiteral(" "), time, latitude, longitude);
    const QString level = device.Catched ? QString::number(device.Level) : QString();
    return CsvLine({ device.Mac, device.SSID, device.Radioname, device.StrLat, device.StrLon,
        QString::number(device.Freq), device.Poznamka, time, level, latitude, longitude });
}

std::optional<TWatchRlanDevice> ParseWatchListCsvLine(const QString& line)
{
    const QStringList fields = FirstFields(SplitCsvFields(line));
    if (fields.isEmpty() || !IsValidMacText(fields[0]))
        return std::nullopt;
    TWatchRlanDevice device;
    device.Mac = fields[0];
    device.SSID = fields[1];
    device.Radioname = fields[2];
    device.StrLat = fields[3];
    device.StrLon = fields[4];
    device.Freq = IntOr(fields[5], -1);
    device.Poznamka = fields[6];
    ReadCatchTime(fields[7], device);
    device.Level = IntOr(fields[8], kNeverCaughtLevel);
    ReadCatchPosition(fields[9], fields[10], device);
    return device;
}
