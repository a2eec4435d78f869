#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

class QIODevice;

// One line of a WiGLE CSV file: a Wi-Fi observation with its position in
// signed decimal degrees (WGS 84).
struct TWigleRow
{
    QString Mac;
    QString Ssid;
    // What the radio showed of the security ("[WPA2-PSK-CCMP]"); empty when unknown.
    QString AuthMode;
    // Written in UTC, whatever zone it is given in.
    QDateTime FirstSeen;
    // MHz; 0 when unknown (the channel is then 0 too).
    int Frequency = 0;
    int Rssi = 0;
    double Lat = 0;
    double Lon = 0;
};

// The column names of the 1.6 header, in order.
extern const QStringList kWigleColumns;

// Writes a WiGLE CSV 1.6 file (UTF-8, CR LF, RFC 4180 quoting): Begin writes
// the format line and the header, Row one observation line. A failed write
// throws TExportError.
class TWigleCsvWriter
{
public:
    explicit TWigleCsvWriter(QIODevice& out);

    void Begin();
    void Row(const TWigleRow& row);

private:
    void Write(const QString& line);

    QIODevice& FOut;
};

// The Wi-Fi channel of a frequency in MHz on the 2.4 GHz, 5 GHz and 6 GHz
// plans; 0 off every plan.
int WigleChannel(int frequency);
// The frequency of a channel as WiGLE 1.4 files give it (no frequency
// column): channels up to 14 on 2.4 GHz, the rest on 5 GHz; 0 when unknown.
int ChannelFrequency(int channel);

// A field as RFC 4180 writes it: quoted (quotes doubled) when it holds a
// comma, a quote, a line break or leading or trailing spaces.
QString CsvField(const QString& text);

// The records of a comma-separated text: a line break inside quotes belongs
// to its field. Each record keeps its quotes (SplitCsvFields reads it).
QStringList CsvRecords(const QString& text);
