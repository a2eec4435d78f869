#pragma once

#include "measurement/ObservationStamp.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// What one record of a scan file turned out to be.
enum class TCsvLineKind {
    // Blank, the fixed layout's column header, or a header or footer line of
    // the scanner ("Number of ...", "Scanned ...", "... Complete").
    Skipped,
    // A file of another program's layout: the file is refused as a whole.
    ForeignLayout,
    // The column header (or a format line before it) of a header-driven file.
    Header,
    // A device line for the live table.
    Device,
    // A device line whose MAC is no MAC; the line is left out.
    BadMac,
    // A line of another kind of radio (Bluetooth, cell): left out and counted.
    OtherType,
    // A device line whose position or time does not read; the line is left out.
    BadLine,
};

// A device line as the live table takes it: the nine fields of a prepared
// line without its header, each ended by "||" (the device marked as heard),
// with the position and time texts of the line.
struct TCsvDeviceLine
{
    QString Data;
    TImportedPositionTexts Position;
    QString Mac;
};

// Reads the records of one scan file, in order, for the CSV import.
class IScanFileReader
{
public:
    virtual ~IScanFileReader() = default;

    // The file's text cut into records.
    virtual QStringList Records(const QByteArray& bytes) const = 0;
    virtual TCsvLineKind ReadLine(const QString& record, TCsvDeviceLine& device) = 0;
    // Who made the file, when the file says; else empty.
    virtual QString OwnerName() const = 0;
    // The date text of the last device line.
    virtual QString LastDateText() const = 0;
};
