/*
 * Imports one scan CSV file as a new measurement. ImportMeasuredData checks the file and cuts it
 * into records with the reader chosen by FKind. It sorts each record into a kind, feeds the device
 * lines into a ScanDeviceList backed by the database, and then saves the table as an imported
 * measurement and raises the data version. The whole file runs in the working transaction and is
 * rolled back on any failure. The result counts the lines left out and holds the outcome.
 * AllImported and SummaryText turn a list of results into a verdict and a report.
 */
#include "TCsvImport.h"

#include "CsvScanReader.h"
#include "WigleScanReader.h"
#include "core/QuietErrorLog.h"
#include "core/SystemDateTime.h"
#include "core/TextLines.h"
#include "core/Translation.h"
#include "database/DbWork.h"
#include "database/IWorkProgress.h"
#include "database/TDbConnection.h"
#include "database/TDbVersioning.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbError.h"
#include "measurement/DbDevicePersistence.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/ScanListEntries.h"

#include <QFile>
#include <QFileInfo>
#include <stdexcept>

namespace {

// Progress is updated at records 0, 500, 1000 and so on, which keeps the window responsive without
// a repaint for every line.
constexpr int kLinesPerRepaint = 500;

// A foreign layout ends the file like an error, with its own text.
class TForeignLayout : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

QString FileNameOf(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

TCsvImport::TCsvImport(TDbConnection& connection, TMeasurementStore& store, TScanFileKind kind)
    : FConnection(connection)
    , FStore(store)
    , FKind(kind)
{
}

std::unique_ptr<IScanFileReader> TCsvImport::NewReader() const
{
    // The Wigle kind gets the WiGLE reader, and every other kind gets the CSV reader.
    if (FKind == TScanFileKind::Wigle)
        return std::make_unique<TWigleScanReader>();
    return std::make_unique<TCsvScanReader>();
}

TCsvImportResult TCsvImport::ImportMeasuredData(const QString& DataFile, IWorkProgress& progress)
{
    TCsvImportResult result;
    result.FilePath = DataFile;
    if (!QFileInfo(DataFile).isFile()) {
        // A missing file carries an error text. A wrong suffix (below) gets NotCsv with no error,
        // since SummaryText has its own line for it.
        result.Outcome = TCsvImportResult::TOutcome::Missing;
        result.Error = TrText(QStringLiteral("Soubor s daty neexistuje !"));
        return result;
    }
    if (QFileInfo(DataFile).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) != 0) {
        result.Outcome = TCsvImportResult::TOutcome::NotCsv;
        return result;
    }

    ScanDeviceList table(FConnection.Settings());
    DbDevicePersistence persistence(FConnection, FStore);
    table.SetPersistence(&persistence);
    const std::unique_ptr<IScanFileReader> reader = NewReader();
    // Declared outside the try so the catch can log the record being read. Cleared after the loop,
    // so a failure while saving logs an empty record.
    QString line;
    try {
        // Everything of the file runs in one working transaction.
        CommitWork(&FConnection.ibtrPracovni, true);
        QFile file(DataFile);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error(file.errorString().toStdString());
        const QStringList lines = reader->Records(file.readAll());
        file.close();
        progress.SetInfoText(TrFormat(QStringLiteral("Načítám soubor \"%s\" ..."), { FileNameOf(DataFile) }));
        // The range is the number of records, so the progress steps match the loop index.
        progress.SetProgressRange(0, static_cast<int>(lines.size()));
        table.BeginUpdate();
        for (qsizetype i = 0; i < lines.size(); ++i) {
            line = lines.at(i);
            TCsvDeviceLine device;
            switch (reader->ReadLine(line, device)) {
            // The whole file is refused. The catch recognises TForeignLayout and reports the
            // ForeignLayout outcome instead of Failed.
            case TCsvLineKind::ForeignLayout:
                throw TForeignLayout(
                    TrFormat(QStringLiteral("Soubor \"%s\" má neplatný formát, nebude importován."),
                        { FileNameOf(DataFile) })
                        .toStdString());
            case TCsvLineKind::BadMac:
                ++result.BadMacLines;
                WriteErrorLogQuietly(QStringLiteral("Špatný formát MAC adresy! -> ") + device.Mac);
                break;
            case TCsvLineKind::OtherType:
                ++result.OtherTypeLines;
                break;
            case TCsvLineKind::BadLine:
                ++result.BadLines;
                WriteErrorLogQuietly(QStringLiteral("Import: nečitelná poloha nebo čas -> ") + line);
                break;
            case TCsvLineKind::Device:
                ++result.DeviceLines;
                // The "||" ending marks each field as heard.
                table.ImportDeviceLine(device.Data, QStringLiteral("||"), device.Position);
                break;
            default:
                break;
            }
            if (i % kLinesPerRepaint == 0) {
                progress.SetProgress(static_cast<int>(i));
                progress.KeepResponsive();
            }
        }
        table.EndUpdate();
        line.clear();
        TScanListEntries entries(table);
        // The owner and the last date are read only after the loop, because LastDateText is the
        // date of the last device line read.
        const TMeasurementSaveResult saved = FStore.SaveImportedMeasurement(progress, entries,
            FileNameOf(DataFile), reader->OwnerName(), ParseSystemDate(reader->LastDateText()));
        // Raised before the file is committed: a version raised for a file
        // that then fails only costs the synchronisation one copy, a stored
        // file without it could be overwritten by the main copy.
        TDbVersioning(FConnection.Ui()).IncreaseDbVersion(FConnection.ibtrHlavni);
        CommitWork(&FConnection.ibtrPracovni, true);
        result.MeasurementId = saved.MeasurementId;
        result.NewDevices = saved.NewDevices;
        result.Outcome = TCsvImportResult::TOutcome::Imported;
    } catch (const std::exception& error) {
        // The exception's type, not its text, tells a foreign layout apart from any other failure.
        const bool foreign = dynamic_cast<const TForeignLayout*>(&error) != nullptr;
        result.Outcome = foreign ? TCsvImportResult::TOutcome::ForeignLayout : TCsvImportResult::TOutcome::Failed;
        result.Error = QString::fromUtf8(error.what());
        WriteErrorLogQuietly(
            QStringLiteral("Import error: \"%1\"/\"%2\" - %3").arg(DataFile, line, result.Error));
        // A failed rollback is only logged, so the original error stays as the file's result.
        try {
            RollbackWork(&FConnection.ibtrPracovni, true);
        } catch (const std::exception& cleanup) {
            WriteErrorLogQuietly(QStringLiteral("Import error: \"%1\" - %2")
                                     .arg(DataFile, QString::fromUtf8(cleanup.what())));
        }
        // An unavailable database is rethrown after the rollback attempt, so the caller gets the
        // exception instead of a result. Any other error ends only this file.
        if (IsDatabaseUnavailable(error))
            throw;
    }
    return result;
}

bool TCsvImport::AllImported(const QList<TCsvImportResult>& results)
{
    // An empty list counts as all imported.
    return std::all_of(results.begin(), results.end(),
        [](const TCsvImportResult& result) { return result.Outcome == TCsvImportResult::TOutcome::Imported; });
}

QString TCsvImport::SummaryText(const QList<TCsvImportResult>& results)
{
    QStringList lines;
    for (const TCsvImportResult& result : results) {
        const QString name = FileNameOf(result.FilePath);
        switch (result.Outcome) {
        case TCsvImportResult::TOutcome::Imported:
            // An imported file gets one line, plus an indented line for each kind of skipped line
            // whose count is above zero.
            lines << TrFormat(QStringLiteral("\"%s\": importováno, nových zařízení %d, řádků se zařízením %d."),
                { name, static_cast<int>(result.NewDevices), result.DeviceLines });
            if (result.BadMacLines > 0)
                lines << TrFormat(QStringLiteral("    Vynecháno řádků se špatnou MAC adresou: %d."), { result.BadMacLines });
            if (result.BadLines > 0)
                lines << TrFormat(QStringLiteral("    Vynecháno řádků s nečitelnou polohou nebo časem: %d."),
                    { result.BadLines });
            if (result.OtherTypeLines > 0)
                lines << TrFormat(QStringLiteral("    Vynecháno řádků jiných rádií než WIFI: %d."),
                    { result.OtherTypeLines });
            break;
        case TCsvImportResult::TOutcome::NotCsv:
            lines << TrFormat(QStringLiteral("\"%s\": není soubor CSV, nebyl importován."), { name });
            break;
        // Missing, ForeignLayout and Failed all land here with their stored error text.
        default:
            lines << TrFormat(QStringLiteral("\"%s\": nebyl importován - %s"), { name, result.Error });
            break;
        }
    }
    // Each file's lines are joined with kCrLf.
    return lines.join(kCrLf);
}
