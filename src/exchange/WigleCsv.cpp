/*
 * Writes and reads the parts of WiGLE CSV exchange. TWigleCsvWriter emits the format line, the
 * header from kWigleColumns and one line per observation, each ended by kCrLf and encoded as
 * UTF-8. A short write throws TExportError. WigleChannel and ChannelFrequency convert between MHz
 * and channel numbers. CsvField quotes a field only when it must, and CsvRecords splits a whole
 * text into records while keeping line breaks that sit inside quotes.
 */
#include "exchange/WigleCsv.h"

#include "core/TextLines.h"
#include "exchange/ExchangeTime.h"
#include "exchange/ExportTypes.h"

#include <QIODevice>

namespace {

// The format line: the writer's program stands where a phone's model is.
const QString kVersionLine
    = QStringLiteral("WigleWifi-1.6,appRelease=Skarvo,model=Skarvo,release=1,"
                     "device=Skarvo,display=,board=,brand=Skarvo,star=Sol,body=3,subBody=0");

QString Coordinate(double degrees)
{
    // Fixed notation with six decimals, so no exponent form reaches the file.
    return QString::number(degrees, 'f', 6);
}

} // namespace

const QStringList kWigleColumns = { QStringLiteral("MAC"), QStringLiteral("SSID"), QStringLiteral("AuthMode"),
    QStringLiteral("FirstSeen"), QStringLiteral("Channel"), QStringLiteral("Frequency"),
    QStringLiteral("RSSI"), QStringLiteral("CurrentLatitude"), QStringLiteral("CurrentLongitude"),
    QStringLiteral("AltitudeMeters"), QStringLiteral("AccuracyMeters"), QStringLiteral("RCOIs"),
    QStringLiteral("MfgrId"), QStringLiteral("Type") };

TWigleCsvWriter::TWigleCsvWriter(QIODevice& out)
    : FOut(out)
{
}

void TWigleCsvWriter::Begin()
{
    Write(kVersionLine);
    Write(kWigleColumns.join(u','));
}

void TWigleCsvWriter::Row(const TWigleRow& row)
{
    // Only SSID and AuthMode go through CsvField. The fixed tail writes altitude and accuracy as
    // 0, empty RCOIs and MfgrId, and the type WIFI, filling all fourteen columns of kWigleColumns.
    Write(row.Mac + u',' + CsvField(row.Ssid) + u',' + CsvField(row.AuthMode) + u','
        + WigleUtcText(row.FirstSeen) + u',' + QString::number(WigleChannel(row.Frequency)) + u','
        + QString::number(row.Frequency) + u',' + QString::number(row.Rssi) + u',' + Coordinate(row.Lat)
        + u',' + Coordinate(row.Lon) + QStringLiteral(",0,0,,,WIFI"));
}

void TWigleCsvWriter::Write(const QString& line)
{
    const QByteArray bytes = (line + kCrLf).toUtf8();
    // A partial write counts as a failure as well as -1.
    if (FOut.write(bytes) != bytes.size())
        throw TExportError(FOut.errorString().toStdString());
}

int WigleChannel(int frequency)
{
    if (frequency == 2484)
        return 14;
    // 2437 MHz gives (2437 - 2407) / 5 = 6. 2484 is checked separately above because it lies off
    // this 5 MHz grid.
    if (frequency >= 2412 && frequency <= 2472 && (frequency - 2407) % 5 == 0)
        return (frequency - 2407) / 5;
    // 6 GHz: channel 2 stands apart, the rest from 5955 MHz in 5 MHz steps.
    if (frequency == 5935)
        return 2;
    // 5975 MHz gives (5975 - 5950) / 5 = 5. This range does not overlap the 5 GHz one below, so
    // the order of the checks does not change any result.
    if (frequency >= 5955 && frequency <= 7115 && (frequency - 5950) % 5 == 0)
        return (frequency - 5950) / 5;
    // 5180 MHz gives (5180 - 5000) / 5 = 36.
    if (frequency >= 5160 && frequency <= 5885 && (frequency - 5000) % 5 == 0)
        return (frequency - 5000) / 5;
    return 0;
}

int ChannelFrequency(int channel)
{
    if (channel == 14)
        return 2484;
    if (channel >= 1 && channel <= 13)
        return 2407 + 5 * channel;
    // 36 gives 5180, which WigleChannel maps back to 36. Channels 15 to 31, above 177, or 0 and
    // below give 0.
    if (channel >= 32 && channel <= 177)
        return 5000 + 5 * channel;
    return 0;
}

QString CsvField(const QString& text)
{
    const bool quoted = text.contains(u',') || text.contains(u'"') || text.contains(u'\n')
        || text.contains(u'\r') || text.startsWith(u' ') || text.endsWith(u' ');
    if (!quoted)
        return text;
    QString doubled = text;
    doubled.replace(u'"', QStringLiteral("\"\""));
    return u'"' + doubled + u'"';
}

QStringList CsvRecords(const QString& text)
{
    QStringList records;
    qsizetype start = 0;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"') {
            // An escaped quote "" flips the state twice, so it leaves the quoting unchanged.
            quoted = !quoted;
        } else if (!quoted && (c == u'\n' || c == u'\r')) {
            records << text.mid(start, i - start);
            // CR LF counts as one break, and a lone CR or LF also ends a record. Two breaks in a
            // row yield an empty record.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A last record without a trailing break is kept. A text ending in a break adds no empty
    // record.
    if (start < text.size())
        records << text.mid(start);
    return records;
}
