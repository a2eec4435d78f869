/*
 * Offers three import commands for the Program menu: scan CSV, WiGLE CSV, and another
 * installation's database. All three dialogs are built once in the constructor. Both CSV commands
 * share ImportScanFiles, which imports every chosen file through one TCsvImport inside RunReported
 * and shows a summary. The database import runs TfCarImport and then commits. Each command first
 * refuses while a run is active, asks for files, calls FBeforeImport, and emits DataImported at
 * the end.
 */
#include "TImportCommands.h"

#include "TfCarImport.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "database/TDbConnection.h"
#include "database/widgets/RunReported.h"

#include <QFileDialog>
#include <QMenu>

namespace {

// The dialog is parented to the given widget and lives as long as it does.
QFileDialog* NewOpenDialog(QWidget* parent, const char* name, QFileDialog::FileMode mode, const QStringList& filters)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(mode);
    dialog->setNameFilters(filters);
    return dialog;
}

} // namespace

TImportCommands::TImportCommands(TDbConnection& connection, TMeasurementStore& store,
    std::function<bool()> runActive, std::function<void()> beforeImport, QWidget* mainWindow)
    : QObject(mainWindow)
    , FConnection(connection)
    , FStore(store)
    , FRunActive(std::move(runActive))
    , FBeforeImport(std::move(beforeImport))
    , FMainWindow(mainWindow)
    , dlgImportCsv(NewOpenDialog(mainWindow, "dlgImportCsv", QFileDialog::ExistingFiles,
          { QStringLiteral("CSV scan data (*.csv *.CSV)") }))
    , dlgImportWigle(NewOpenDialog(mainWindow, "dlgImportWigle", QFileDialog::ExistingFiles,
          { QStringLiteral("WiGLE CSV (*.csv *.CSV)") }))
    , dlgImportCar(NewOpenDialog(mainWindow, "dlgImportCar", QFileDialog::ExistingFile,
          { QStringLiteral("Skarvo backup (*.dbb *.DBB)"), QStringLiteral("Skarvo database (*.fdb *.FDB)") }))
{
}

void TImportCommands::AddActions(QMenu* menu)
{
    QAction* csv = menu->addAction(TrText(QStringLiteral("Importovat data z CSV")));
    csv->setObjectName(QStringLiteral("mniImportCsv"));
    connect(csv, &QAction::triggered, this, &TImportCommands::ImportCsvFiles);
    QAction* wigle = menu->addAction(TrText(QStringLiteral("Importovat WiGLE CSV...")));
    wigle->setObjectName(QStringLiteral("mniImportWigle"));
    connect(wigle, &QAction::triggered, this, &TImportCommands::ImportWigleFiles);
    QAction* car = menu->addAction(TrText(QStringLiteral("Importovat data z auta")));
    car->setObjectName(QStringLiteral("mniImportAuto"));
    connect(car, &QAction::triggered, this, &TImportCommands::ImportCarDatabase);
}

bool TImportCommands::RefusedDuringRun() const
{
    // FRunActive is asked anew on each command, so the refusal follows the current state.
    if (!FRunActive())
        return false;
    ShowErrorBox(TrText(QStringLiteral("Před importem dat je nutné ukončit měření!")));
    return true;
}

void TImportCommands::ImportCsvFiles()
{
    ImportScanFiles(dlgImportCsv, TScanFileKind::Scanner, TrText(QStringLiteral("Import dat z CSV:")));
}

void TImportCommands::ImportWigleFiles()
{
    ImportScanFiles(dlgImportWigle, TScanFileKind::Wigle, TrText(QStringLiteral("Import dat z WiGLE CSV:")));
}

void TImportCommands::ImportScanFiles(QFileDialog* dialog, TScanFileKind kind, const QString& title)
{
    // The refusal comes before the dialog, so no files are chosen for an import that cannot start.
    if (RefusedDuringRun() || dialog->exec() != QDialog::Accepted)
        return;
    const QStringList files = dialog->selectedFiles();
    if (files.isEmpty())
        return;
    // FBeforeImport runs only once files are chosen; a cancelled dialog leaves the live writes
    // alone.
    FBeforeImport();
    QList<TCsvImportResult> results;
    // RunReported returns false when the work stopped. Files imported before that point already
    // sit in results, because each file's result is appended as soon as it returns.
    const bool finished = RunReported([&] {
        TCsvImport import(FConnection, FStore, kind);
        for (const QString& file : files) {
            // Each file gets its own progress, which ends at the end of its iteration.
            const std::unique_ptr<IWorkProgress> progress
                = FConnection.Ui().BeginWork(TrText(QStringLiteral("Ukládání dat...")));
            results << import.ImportMeasuredData(file, *progress);
        }
    });
    // This is emitted even after an interruption, since earlier files may already be stored.
    emit DataImported();
    // Files stored before the database went away are named: the user must
    // know which ones to import again.
    if (!finished && results.isEmpty())
        return;
    QString summary = title + QStringLiteral("\r\n") + TCsvImport::SummaryText(results);
    if (!finished)
        summary += QStringLiteral("\r\n")
            + TrText(QStringLiteral("Import byl přerušen, databáze je nedostupná. Další soubory nebyly importovány."));
    // An info box appears only when the loop finished and every file was imported. Any other
    // outcome uses the error box with the same summary.
    if (finished && TCsvImport::AllImported(results))
        ShowInfoBox(summary);
    else
        ShowErrorBox(summary);
}

void TImportCommands::ImportCarDatabase()
{
    if (RefusedDuringRun() || dlgImportCar->exec() != QDialog::Accepted)
        return;
    // value(0) gives an empty string when nothing is selected, and the command then stops.
    const QString file = dlgImportCar->selectedFiles().value(0);
    if (file.isEmpty())
        return;
    FBeforeImport();
    {
        // The window lives inside the block, so it is destroyed before the commit below runs.
        TfCarImport window(FConnection, FStore, file, FMainWindow);
        window.exec();
    }
    // The commit on ibtrHlavni runs under RunReported, and DataImported is emitted whether or not
    // it succeeds.
    RunReported([this] { CommitWork(&FConnection.ibtrHlavni, true); });
    emit DataImported();
}
