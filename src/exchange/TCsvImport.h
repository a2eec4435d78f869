#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

class IWorkProgress;
class TDbConnection;
class TMeasurementStore;
class IScanFileReader;

// The layouts of scan files the import reads.
enum class TScanFileKind {
    // The scanner's own ";"-separated files (fixed or header-driven).
    Scanner,
    // WiGLE CSV.
    Wigle,
};

// What the import made of one file.
struct TCsvImportResult
{
    enum class TOutcome {
        Imported,
        // The file does not exist.
        Missing,
        // Not a ".csv" file: nothing is read.
        NotCsv,
        // Another program's layout: nothing is stored.
        ForeignLayout,
        // A database or file error: nothing of the file is stored.
        Failed,
    };
    QString FilePath;
    TOutcome Outcome = TOutcome::Failed;
    // The measurement the devices went to; -1 when none was made.
    int64_t MeasurementId = -1;
    int64_t NewDevices = 0;
    int DeviceLines = 0;
    // Lines left out because their MAC is no MAC (each logged).
    int BadMacLines = 0;
    // Lines of other kinds of radio (a WiGLE file's Bluetooth or cell lines).
    int OtherTypeLines = 0;
    // Lines left out because their position or time does not read (each logged).
    int BadLines = 0;
    QString Error;
};

// Brings scan files into the main database, each as one measurement. Every
// line goes through a live table of its own exactly as a scan cycle would
// (new devices, merges, ties to devices stored earlier nearby), and the file
// is then stored with the end-of-run save under the file's name. A file is
// read and stored in one working transaction, committed once its measurement
// is complete: an error anywhere (also a foreign layout, also a device the
// database refuses while the measurement is being stored) rolls the whole
// file back, so it leaves no measurement, no device and no temporary row.
// A stored file raises the data version.
// UI thread only; database errors are caught and end up in the result,
// except a database that is out of reach (see TDbOutage): that error is
// raised after the file was rolled back, and the files after it are not read.
class TCsvImport
{
public:
    TCsvImport(
        TDbConnection& connection, TMeasurementStore& store, TScanFileKind kind = TScanFileKind::Scanner);

    TCsvImportResult ImportMeasuredData(const QString& DataFile, IWorkProgress& progress);

    // The summary shown after a menu import: one line per file.
    static QString SummaryText(const QList<TCsvImportResult>& results);
    static bool AllImported(const QList<TCsvImportResult>& results);

private:
    std::unique_ptr<IScanFileReader> NewReader() const;

    TDbConnection& FConnection;
    TMeasurementStore& FStore;
    TScanFileKind FKind;
};
