#pragma once

#include "exchange/ExportTypes.h"
#include "exchange/TMeasuredDataExport.h"

#include <QObject>
#include <cstdint>
#include <optional>

class QAction;
class QFileDialog;
class QWidget;
class TDbConnection;
class TMeasDataPage;
class TNastaveni;
class TSearchPage;

// The export commands of the device list's and the search list's popups:
// each checks what it needs, asks for the file and writes the export while
// the main window is dimmed and "Export dat..." shows the progress, then
// reports how it ended.
class TExportCommands : public QObject
{
    Q_OBJECT

public:
    TExportCommands(TDbConnection& connection, const TNastaveni& settings, TMeasDataPage& measData,
        TSearchPage& search, QWidget* mainWindow);

    // Writes the kind into the file (".xls" or ".kml" appended when
    // missing) and shows the outcome.
    void ExportMeasuredData(int64_t DataID, const QString& ExportFile, TExportType ExportType);

    QFileDialog* dlgSaveExport;

private:
    enum TNeed { nMeasurement, nDevice, nResults, nResult };
    struct TCommand
    {
        const char* Name;
        const char* Caption;
        TNeed Need;
        TExportType Type;
    };
    QAction* NewAction(const TCommand& command);
    void Run(const TCommand& command);
    // The id the command exports, -1 for rows in memory; nullopt when what
    // it needs is missing (the error box was shown).
    std::optional<int64_t> DataId(const TCommand& command) const;

    TMeasuredDataExport FExport;
    const TNastaveni& FSettings;
    TMeasDataPage& FMeasData;
    TSearchPage& FSearch;
    QWidget* FMainWindow;
};
