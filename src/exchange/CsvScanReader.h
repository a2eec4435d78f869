#pragma once

#include "exchange/IScanFileReader.h"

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

// Reads a scan file line by line. Two layouts: a fixed one of 14 columns
// (date, time, longitude, latitude, -, attributes, MAC, SSID, -, frequency,
// level, noise, SNR, radio name) and a header-driven one whose first line
// names the columns (it holds "OWNER"). The first line that is neither
// skipped nor foreign fixes the layout. Fields are separated by ";"; a field
// in double quotes may hold ";" (a doubled quote stands for one quote).
class TCsvScanReader final : public IScanFileReader
{
public:
    // clock: the date and time given to the lines of a header-driven file.
    explicit TCsvScanReader(std::function<QDateTime()> clock = &QDateTime::currentDateTime);

    // The lines of the file (ScanFileLines).
    QStringList Records(const QByteArray& bytes) const override;
    TCsvLineKind ReadLine(const QString& line, TCsvDeviceLine& device) override;

    bool HeaderDriven() const { return FHeaderDriven; }
    // The first non-empty OWNER value of a header-driven file.
    QString OwnerName() const override { return FOwnerName; }
    QString LastDateText() const override { return FLastDateText; }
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
QStringList SplitCsvFields(const QString& line, QChar separator = u';');
// The nine fields of a device line (the first says whether the device was
// heard) as the live table takes them, each ended by "||".
QString ImportedDeviceData(const QStringList& nineFields);
// The three spellings of a MAC (001122AABBCC, 00-11-22-AA-BB-CC,
// 00:11:22:AA:BB:CC) in the colon form; empty when the text is none of them.
QString NormalizeImportedMac(const QString& text);
// A scan file's text (UTF-8, else Windows-1250) cut into lines at CR LF, LF or CR.
QStringList ScanFileLines(const QByteArray& bytes);
