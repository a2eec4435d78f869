/*
 * Reads WiGLE-style CSV scans for the CSV scan import. Records decodes the bytes as UTF-8 or
 * CP1250, drops a byte order mark and splits the text with CsvRecords. ReadLine then takes each
 * record: until FColumns is filled it treats lines as header lines, and afterwards as
 * observations. Header accepts one leading "WigleWifi-" version line, then maps column names, with
 * aliases, to indexes and requires MAC, FirstSeen and both coordinates. Observation fills a
 * TCsvDeviceLine with the upper-cased MAC, the position and the imported device data, and
 * classifies each rejected line.
 */
#include "exchange/WigleScanReader.h"

#include "core/Coordinates.h"
#include "core/Cp1250.h"
#include "core/SystemDateTime.h"
#include "exchange/CsvScanReader.h"
#include "exchange/ExchangeTime.h"
#include "exchange/WigleCsv.h"

#include <QDateTime>
#include <cmath>
#include <optional>

namespace {

const QStringList kRequiredColumns = { QStringLiteral("MAC"), QStringLiteral("FirstSeen"),
    QStringLiteral("CurrentLatitude"), QStringLiteral("CurrentLongitude") };

// Other names some writers give the columns: wardrivers on microcontrollers
// head the position "Latitude" and "Longitude".
const QHash<QString, QString> kColumnAliases
    = { { QStringLiteral("Latitude"), QStringLiteral("CurrentLatitude") },
          { QStringLiteral("Longitude"), QStringLiteral("CurrentLongitude") } };

// Signed degrees within the limit; nullopt for anything else.
std::optional<double> Degrees(const QString& text, double limit)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value) || std::abs(value) > limit)
        return std::nullopt;
    return value;
}

QString Lettered(const TLetteredCoordinate& coordinate)
{
    return coordinate.Letter + QString::number(coordinate.Magnitude, 'f', 6);
}

QString IntOrMinusOne(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // A missing or non-numeric value becomes -1 rather than 0.
    return ok ? QString::number(value) : QStringLiteral("-1");
}

} // namespace

QStringList TWigleScanReader::Records(const QByteArray& bytes) const
{
    QString text = DecodeUtf8OrCp1250(bytes);
    // Without this removal the first header name would carry U+FEFF and match neither "WigleWifi-"
    // nor "MAC".
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return CsvRecords(text);
}

TCsvLineKind TWigleScanReader::ReadLine(const QString& record, TCsvDeviceLine& device)
{
    if (record.trimmed().isEmpty())
        return TCsvLineKind::Skipped;
    const QStringList fields = SplitCsvFields(record, u',');
    // Blank records are skipped before FColumns is consulted, so they may stand anywhere, even
    // before the header.
    return FColumns.isEmpty() ? Header(fields) : Observation(fields, device);
}

TCsvLineKind TWigleScanReader::Header(const QStringList& fields)
{
    // Only the first version line is taken. A second one is parsed as a column header and, lacking
    // the required names, yields ForeignLayout.
    if (!FVersionLineSeen && fields.constFirst().trimmed().startsWith(QStringLiteral("WigleWifi-"))) {
        FVersionLineSeen = true;
        return TCsvLineKind::Header;
    }
    QHash<QString, int> columns;
    for (int i = 0; i < fields.size(); ++i)
        columns.insert(fields.at(i).trimmed(), i);
    // An alias stands in only for a column the header does not name itself.
    for (auto alias = kColumnAliases.constBegin(); alias != kColumnAliases.constEnd(); ++alias)
        if (columns.contains(alias.key()) && !columns.contains(alias.value()))
            columns.insert(alias.value(), columns.value(alias.key()));
    for (const QString& name : kRequiredColumns)
        if (!columns.contains(name))
            return TCsvLineKind::ForeignLayout;
    // On ForeignLayout FColumns stays empty, so the next record is tried as a header again.
    FColumns = columns;
    return TCsvLineKind::Header;
}

QString TWigleScanReader::Column(const QStringList& fields, const QString& name) const
{
    const auto found = FColumns.constFind(name);
    // fields.value gives an empty string past the end of the list, so a short row reads its
    // missing columns as empty.
    return found == FColumns.constEnd() ? QString() : fields.value(*found).trimmed();
}

TCsvLineKind TWigleScanReader::Observation(const QStringList& fields, TCsvDeviceLine& device)
{
    const QString type = Column(fields, QStringLiteral("Type"));
    // A row without a Type column, or with an empty type, counts as Wi-Fi.
    if (!type.isEmpty() && type.compare(QStringLiteral("WIFI"), Qt::CaseInsensitive) != 0)
        return TCsvLineKind::OtherType;
    const QString macText = Column(fields, QStringLiteral("MAC"));
    // Phones write MACs in lower case; the radio and the database use upper case.
    device.Mac = NormalizeImportedMac(macText).toUpper();
    if (device.Mac.isEmpty()) {
        device.Mac = macText;
        // With BadMac, device.Mac carries the unnormalized text as it stood in the file.
        return TCsvLineKind::BadMac;
    }
    const std::optional<double> lat = Degrees(Column(fields, QStringLiteral("CurrentLatitude")), 90);
    const std::optional<double> lon = Degrees(Column(fields, QStringLiteral("CurrentLongitude")), 180);
    const QDateTime seen = UtcToStored(ParseExchangeTime(Column(fields, QStringLiteral("FirstSeen"))));
    if (!lat || !lon || !seen.isValid())
        return TCsvLineKind::BadLine;
    int frequency = Column(fields, QStringLiteral("Frequency")).toInt();
    // A missing or non-positive frequency falls back to the channel, as 1.4 files require. Channel
    // 6 gives 2437 MHz.
    if (frequency <= 0)
        frequency = ChannelFrequency(Column(fields, QStringLiteral("Channel")).toInt());
    device.Position.DateString = SystemDateText(seen.date());
    device.Position.TimeString = seen.time().toString(Qt::ISODate);
    device.Position.LatString = Lettered(StoredLatitude(*lat));
    device.Position.LongString = Lettered(StoredLongitude(*lon));
    // The SSID keeps its spaces: they are part of the network's name.
    const QString ssid = FColumns.contains(QStringLiteral("SSID"))
        ? fields.value(FColumns.value(QStringLiteral("SSID")))
        : QString();
    // A frequency that is still 0 after the fallback is passed as an empty field.
    device.Data = ImportedDeviceData({ QStringLiteral("1"), QStringLiteral("B"), device.Mac, ssid, QString(),
        frequency > 0 ? QString::number(frequency) : QString(),
        IntOrMinusOne(Column(fields, QStringLiteral("RSSI"))), QStringLiteral("-1"), QStringLiteral("-1") });
    // FLastDateText is updated only by accepted Wi-Fi observations, not by skipped or rejected
    // lines.
    FLastDateText = device.Position.DateString;
    return TCsvLineKind::Device;
}
