#pragma once

#include "exchange/IScanFileReader.h"

#include <QHash>

// Reads a WiGLE CSV file (1.4, 1.6 and the variants other converters write):
// an optional "WigleWifi-..." format line, then a header that names the
// columns in any order (MAC, FirstSeen, CurrentLatitude and CurrentLongitude
// at least; "Latitude" and "Longitude" stand for the last two), then one
// observation per record. A file that starts otherwise is of another layout.
// Lines whose Type is not WIFI are counted apart; a line whose MAC,
// coordinates or time do not read is left out whole. Without a Frequency
// column the frequency comes from the channel. FirstSeen is UTC, stored as
// the machine's local time.
class TWigleScanReader final : public IScanFileReader
{
public:
    // The records of the text (UTF-8, else Windows-1250); quoted fields may
    // hold line breaks.
    QStringList Records(const QByteArray& bytes) const override;
    TCsvLineKind ReadLine(const QString& record, TCsvDeviceLine& device) override;
    QString OwnerName() const override { return QString(); }
    QString LastDateText() const override { return FLastDateText; }

private:
    TCsvLineKind Header(const QStringList& fields);
    TCsvLineKind Observation(const QStringList& fields, TCsvDeviceLine& device);
    QString Column(const QStringList& fields, const QString& name) const;

    bool FVersionLineSeen = false;
    // 0-based columns by name; empty until the header was read.
    QHash<QString, int> FColumns;
    QString FLastDateText;
};
