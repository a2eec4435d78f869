#include "WatchListFiles.h"

#include "IntText.h"
#include "core/Coordinates.h"
#include "core/PreparedLine.h"
#include "core/SystemDateTime.h"

#include <QStringList>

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

QStringList SplitFields(const QString& line, const QString& delimiter)
{
    QStringList fields = SplitByDelimiter(line, 0, delimiter);
    if (fields.size() < kFieldCount)
        return {};
    return fields.mid(0, kFieldCount);
}

} // namespace

QString WatchListDatLine(const TWatchRlanDevice& device)
{
    QString time, latitude, longitude;
    CatchTexts(device, QString(), time, latitude, longitude);
    return JoinFields({ device.Mac, device.SSID, device.Radioname, QString::number(device.Freq), device.Poznamka,
                        QString::number(device.Level), device.StrLat, device.StrLon, time, latitude, longitude },
                      kDatDelimiter);
}

std::optional<TWatchRlanDevice> ParseWatchListDatLine(const QString& line)
{
    const QStringList fields = SplitFields(line, kDatDelimiter);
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
    return JoinFields({ device.Mac, device.SSID, device.Radioname, device.StrLat, device.StrLon,
                        QString::number(device.Freq), device.Poznamka, time, level, latitude, longitude },
                      kCsvDelimiter);
}

std::optional<TWatchRlanDevice> ParseWatchListCsvLine(const QString& line)
{
    const QStringList fields = SplitFields(line, kCsvDelimiter);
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
