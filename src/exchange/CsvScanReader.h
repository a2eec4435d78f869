#pragma once

#include "measurement/ObservationStamp.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>

// One entry of the column map of a header-driven scan file.
struct TCSVImportField
{
    QString Name;
    // 1-based column; -1 when the header lacks the column.
    int FieldOrder = -1;
};

// What one line of a scan file turned out to be.
enum class TCsvLineKind {
    // Blank, the fixed layout's column header, or a header or footer line of
    // the scanner ("Number of ...", "Scanned ...", "... Complete").
    Skipped,
    // A file of another program's layout: the file is refused as a whole.
    ForeignLayout,
    // The column header of a header-driven file.
    Header,
    // A device line for the live table.
    Device,
    // A device line whose MAC is no MAC; the line is left out.
    BadMac,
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

// Reads a scan file line by line. Two layouts: a fixed one of 14 columns
// (date, time, longitude, latitude, -, attributes, MAC, SSID, -, frequency,
// level, noise, SNR, radio name) and a header-driven one whose first line
// names the columns (it holds "OWNER"). The first line that is neither
// skipped nor foreign fixes the layout. Fields are separated by ";"; a field
// in double quotes may hold ";" (a doubled quote stands for one quote).
class TCsvScanReader
{
public:
    // clock: the date and time given to the lines of a header-driven file.
    explicit TCsvScanReader(std::function<QDateTime()> clock = &QDateTime::currentDateTime);

    TCsvLineKind ReadLine(const QString& line, TCsvDeviceLine& device);

    bool HeaderDriven() const { return FHeaderDriven; }
    // The first non-empty OWNER value of a header-driven file.
    QString OwnerName() const { return FOwnerName; }
    // The date text of the last device line.
    QString LastDateText() const { return FLastDateText; }
    const std::array<TCSVImportField, 10>& ColumnMap() const { return FColumns; }

private:
    void ReadHeader(const QStringList& fields);
    TCsvLineKind FixedLine(const QStringList& fields, TCsvDeviceLine& device);
    TCsvLineKind HeaderDrivenLine(const QStringList& fields, TCsvDeviceLine& device);
    QString Column(const QStringList& fields, const QString& name) const;

    std::function<QDateTime()> FClock;
    std::array<TCSVImportField, 10> FColumns;
    bool FLayoutKnown = false;
    bool FHeaderDriven = false;
    QString FOwnerName;
    QString FLastDateText;
};

// The fields of one line; quotes around a field are removed.
QStringList SplitCsvFields(const QString& line);
// The three spellings of a MAC (001122AABBCC, 00-11-22-AA-BB-CC,
// 00:11:22:AA:BB:CC) in the colon form; empty when the text is none of them.
QString NormalizeImportedMac(const QString& text);
// A scan file's text (UTF-8, else Windows-1250) cut into lines at CR LF, LF or CR.
QStringList ScanFileLines(const QByteArray& bytes);
