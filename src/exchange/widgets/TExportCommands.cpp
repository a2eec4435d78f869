/*
 * Builds the export actions of the device, search and measurement popups from three static tables.
 * Each action calls Run, which works in four steps. DataId checks that the selection the command
 * needs exists and yields the id. The one save dialog, shared by every command, gets the filter
 * for the kind. ExportMeasuredData checks the target directory, gathers the in-memory sources and
 * runs FExport under a progress dialog. It then chooses one message from the outcome.
 */
#include "exchange/widgets/TExportCommands.h"

#include "browse/TSearchResultReader.h"
#include "browse/widgets/TMeasDataPage.h"
#include "browse/widgets/TSearchPage.h"
#include "core/QuietErrorLog.h"
#include "core/TextLines.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "core/widgets/TLongWorkScope.h"
#include "database/fb/FbError.h"
#include "database/widgets/RunReported.h"
#include "exchange/widgets/TfExportDat.h"
#include "settings/TNastaveni.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>

namespace {

// "KML soubor (*.kml)" and the like: what the save dialog offers for the kind.
QString FileFilter(TExportType type)
{
    const QString suffix = ExportSuffix(type);
    QString name;
    if (suffix == QStringLiteral(".kml"))
        name = TrText(QStringLiteral("KML soubor"));
    else if (suffix == QStringLiteral(".xls"))
        name = TrText(QStringLiteral("XLS soubor"));
    else if (suffix == QStringLiteral(".csv"))
        name = TrText(QStringLiteral("WiGLE CSV soubor"));
    else if (suffix == QStringLiteral(".geojson"))
        name = TrText(QStringLiteral("GeoJSON soubor"));
    else
        name = TrText(QStringLiteral("GPX soubor"));
    // For ".geojson" this gives the translated "GeoJSON soubor" plus " (*.geojson)". Any suffix
    // not listed above falls to the GPX name.
    return name + QStringLiteral(" (*") + suffix + u')';
}

} // namespace

TExportCommands::TExportCommands(TDbConnection& connection, const TNastaveni& settings, TMeasDataPage& measData,
    TSearchPage& search, QWidget* mainWindow)
    : QObject(mainWindow)
    , dlgSaveExport(new QFileDialog(mainWindow))
    , FExport(connection)
    , FSettings(settings)
    , FMeasData(measData)
    , FSearch(search)
    , FMainWindow(mainWindow)
{
    // The dialog belongs to the main window, not to this object, so Qt deletes it with the window.
    dlgSaveExport->setObjectName(QStringLiteral("dlgSaveExport"));
    dlgSaveExport->setAcceptMode(QFileDialog::AcceptSave);
    dlgSaveExport->setFileMode(QFileDialog::AnyFile);

    // The same export type can appear in several tables with a different Need. etMaplookTrace
    // takes the focused device of the measurement page here, but the focused search result in
    // searchList.
    static const TCommand deviceList[] = {
        { "mniExportTrasaMereniMaplook", "Exportovat trasu vybraného měření pro MapLook", nMeasurement,
            etMaplookTraceAll },
        { "mniExportTrasaMereniGoogle", "Exportovat trasu vybraného měření pro GoogleEarth", nMeasurement,
            etGoogleEarthAllTraces },
        { "mniExportTrasaZarizeniMaplook", "Exportovat trasu vybraného zařízeni pro MapLook", nDevice,
            etMaplookTrace },
        { "mniExportTrasaZarizeniGoogle", "Exportovat trasu vybraného zařízení pro GoogleEarth", nDevice,
            etGoogleEarthTrace },
        { "mniExportPrehledExcel", "Exportovat přehled pro Excel", nMeasurement, etExcelTabPreview },
        { "mniExportPrehledMaplook", "Exportovat přehled pro Maplook", nMeasurement, etPreviewMaplook },
        { "mniExportPrehledGoogle", "Exportovat přehled pro GoogleEarth", nMeasurement, etPreviewGoogle },
        { "mniExportVseExcel", "Exportovat všechna data pro Excel", nMeasurement, etExcelTabAll },
        { "mniExportOdhadGoogle", "Exportovat odhad polohy vysílače pro Google", nDevice,
            etGoogleEarthEstimate },
        { "mniExportWigle", "Exportovat pro WiGLE (CSV)...", nMeasurement, etWigleCsv },
        { "mniExportWigleNejsilnejsi", "Exportovat pro WiGLE (CSV), jen nejsilnější příjem...", nMeasurement,
            etWigleCsvStrongest },
        { "mniExportGeoJson", "Exportovat GeoJSON...", nMeasurement, etGeoJson },
        { "mniExportGeoJsonVse", "Exportovat GeoJSON se všemi záznamy...", nMeasurement, etGeoJsonAll },
        { "mniExportOdhadGeoJson", "Exportovat odhad polohy vysílače GeoJSON...", nDevice,
            etGeoJsonEstimate },
    };
    static const TCommand searchList[] = {
        { "mniExportHledaniExcel", "Exportovat výsledek hledání pro Excel", nResults, etSearchPreviewExcel },
        { "mniExportHledaniMaplook", "Exportovat výsledek hledání pro Maplook", nResults,
            etSearchPreviewMaplook },
        { "mniExportHledaniGoogle", "Exportovat výsledek hledání pro Google", nResults,
            etSearchPreviewGoogle },
        { "mniExportHledaniTrasaExcel", "Exportovat trasu vybraného zařízení pro Excel", nResult,
            etExcelTrace },
        { "mniExportHledaniTrasaMaplook", "Exportovat trasu vybraného zařízení pro Maplook", nResult,
            etMaplookTrace },
        { "mniExportHledaniTrasaGoogle", "Exportovat trasu vybraného zařízení pro Google", nResult,
            etGoogleEarthTrace },
        { "mniExportHledaniTrasyMaplook", "Exportovat trasu všech zařízení pro Maplook", nResults,
            etMaplookSearchAllTraces },
        { "mniExportHledaniTrasyGoogle", "Exportovat trasu všech zařízení pro Google", nResults,
            etGoogleEarthSearchAllTraces },
        { "mniExportHledaniOdhadGoogle", "Exportovat odhad polohy vysílače pro Google", nResult,
            etGoogleEarthEstimate },
        { "mniExportHledaniWigle", "Exportovat pro WiGLE (CSV)...", nResults, etSearchWigleCsv },
        { "mniExportHledaniWigleNejsilnejsi", "Exportovat pro WiGLE (CSV), jen nejsilnější příjem...",
            nResults, etSearchWigleCsvStrongest },
        { "mniExportHledaniGeoJson", "Exportovat GeoJSON...", nResults, etSearchGeoJson },
        { "mniExportHledaniGeoJsonVse", "Exportovat GeoJSON se všemi záznamy...", nResults,
            etSearchGeoJsonAll },
        { "mniExportHledaniOdhadGeoJson", "Exportovat odhad polohy vysílače GeoJSON...", nResult,
            etGeoJsonEstimate },
    };
    static const TCommand measurementList[] = {
        { "mniExportTrasaGpx", "Exportovat trasu GPX...", nMeasurement, etGpxTrack },
    };
    QList<QAction*> deviceActions;
    for (const TCommand& command : deviceList)
        deviceActions << NewAction(command);
    // The measurement page places these actions in its device menu. The search actions below go
    // straight into the search page's popup.
    FMeasData.AddDeviceMenuActions(deviceActions);
    for (const TCommand& command : searchList)
        FSearch.pmSearchList->addAction(NewAction(command));
    QList<QAction*> measurementActions;
    for (const TCommand& command : measurementList)
        measurementActions << NewAction(command);
    FMeasData.AddMeasurementMenuActions(measurementActions);
}

QAction* TExportCommands::NewAction(const TCommand& command)
{
    auto* action = new QAction(TrText(QString::fromUtf8(command.Caption)), this);
    action->setObjectName(QString::fromLatin1(command.Name));
    // The lambda holds its own copy of the command, whose strings are literals. Run therefore gets
    // the entry that was bound here.
    connect(action, &QAction::triggered, this, [this, command] { Run(command); });
    return action;
}

// Each Need case checks one kind of focus or content. A focus index below zero means nothing is
// chosen. A valid index is used directly to index the page's vector. nResults exports the rows in
// memory and leaves the id at -1; it only refuses an empty result list.
std::optional<int64_t> TExportCommands::DataId(const TCommand& command) const
{
    QString missing;
    int64_t id = -1;
    switch (command.Need) {
    case nMeasurement: {
        const int index = FMeasData.FocusedMeasurement();
        if (index < 0)
            missing = QStringLiteral("Není vybráno žádné měření!");
        else
            id = FMeasData.Measurements()[static_cast<size_t>(index)].DBId;
        break;
    }
    case nDevice: {
        const int index = FMeasData.FocusedDevice();
        if (index < 0)
            missing = QStringLiteral("Není vybráno žádné zařízení!");
        else
            id = FMeasData.Devices()[static_cast<size_t>(index)].MacDbId;
        break;
    }
    case nResults:
        if (FSearch.Results().empty())
            missing = QStringLiteral("Není co exportovat!");
        break;
    case nResult: {
        const int index = FSearch.FocusedResult();
        if (index < 0)
            missing = QStringLiteral("Není vybráno žádné zařízení!");
        else
            id = FSearch.Results()[static_cast<size_t>(index)].MacDbId;
        break;
    }
    }
    if (!missing.isEmpty()) {
        // The message is translated only here, when it is shown.
        ShowErrorBox(TrText(missing));
        return std::nullopt;
    }
    return id;
}

void TExportCommands::Run(const TCommand& command)
{
    const std::optional<int64_t> id = DataId(command);
    if (!id)
        return;
    // The filter is set on every run because one dialog serves all export kinds.
    dlgSaveExport->setNameFilter(FileFilter(command.Type));
    // A cancelled dialog, or one accepted with no file, ends the command without a message.
    if (dlgSaveExport->exec() != QDialog::Accepted || dlgSaveExport->selectedFiles().isEmpty())
        return;
    // Only the first selected file is used.
    ExportMeasuredData(*id, dlgSaveExport->selectedFiles().constFirst(), command.Type);
}

void TExportCommands::ExportMeasuredData(int64_t DataID, const QString& ExportFile, TExportType ExportType)
{
    // The directory is checked before any progress dialog opens. A missing directory shows one
    // error box and writes nothing.
    const QString file = ExportFileName(ExportFile, ExportType);
    if (!QFileInfo(file).absoluteDir().exists()) {
        ShowErrorBox(TrText(QStringLiteral("Cílový adresář neexistuje.")) + kCrLf
            + TrText(QStringLiteral("Vyber jiný adresář !")));
        return;
    }
    // The sources point at the pages' current lists; they stay valid because the export runs to
    // its end inside this call. The full search results are fetched through the lambda only if the
    // export calls it.
    TExportSources sources;
    sources.Devices = &FMeasData.Devices();
    sources.SearchPage = &FSearch.Results();
    sources.AllSearchResults = [this] { return FSearch.AllResults(); };
    sources.SearchResultCount = FSearch.TotalCount();
    sources.GoogleExport = FSettings.GoogleTraceColor;
    bool written = false;
    bool outage = false;
    QString failure;
    {
        TfExportDat progress(FMainWindow);
        const TLongWorkScope scope(FMainWindow, progress);
        try {
            written = FExport.ExportMeasuredData(DataID, file, ExportType, sources, progress);
        } catch (const std::exception& error) {
            // A TFbError gives its own Message. Any other exception gives its what() read as
            // UTF-8.
            const auto* database = dynamic_cast<const TFbError*>(&error);
            failure = database ? database->Message() : QString::fromUtf8(error.what());
            outage = ReportedAsOutage(error);
        }
    }
    // An error that ReportedAsOutage accepts is only logged here, with no error box. Other
    // failures are logged and also shown as a generic error.
    if (outage) {
        WriteErrorLogQuietly(failure);
    } else if (!failure.isEmpty()) {
        WriteErrorLogQuietly(failure);
        ShowErrorBox(TrText(QStringLiteral("Během exportu došlo k chybě !")));
    } else if (!written) {
        ShowWarningBox(TrText(QStringLiteral("Není co exportovat!")));
    } else {
        ShowInfoBox(TrText(QStringLiteral("Export byl úspěšně dokončen.")));
    }
}
