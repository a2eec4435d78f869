/*
 * Wires the map commands to the rest of the main window, all at construction. The GPS worker's
 * marker updates feed the map, and the map's GPS toggle feeds back to the worker. It also sets up
 * the watch list's map objects and point-style question, and the estimate and coverage layers of
 * the stored-data and search pages. An occupancy command joins the map popup, a search-list item
 * adds results to the map, and a GPS fix source serves map objects. Lambdas capture the supervisor
 * and the connection by reference, so both must outlive these links.
 */
#include "TMapLinks.h"

#include "TMapCommands.h"
#include "TMapObjectCommands.h"
#include "TMeasurementTab.h"
#include "TSearchResultPoints.h"
#include "browse/widgets/TMeasDataPage.h"
#include "browse/widgets/TOccupancyCommand.h"
#include "browse/widgets/TSearchPage.h"
#include "core/Coordinates.h"
#include "core/ErrorLog.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "database/DbWork.h"
#include "database/fb/FbError.h"
#include "map/widgets/TSimpleOsmMap.h"
#include "measurement/WatchDeviceList.h"
#include "measurement/widgets/WatchListPanel.h"
#include "recording/TRecording.h"
#include "recording/TWorkerSupervisor.h"

#include <QMenu>
#include <QTabWidget>

TMapLinks::TMapLinks(TMapCommands& map, const TPages& pages, TRecording& recording, TDbConnection& connection,
    QWidget* mainWindow)
    : QObject(mainWindow)
    , FMap(map)
    , FPages(pages)
    , FMainWindow(mainWindow)
{
    TWorkerSupervisor& workers = recording.Supervisor();
    connect(&workers, &TWorkerSupervisor::GpsMarkerMoved, &FMap, &TMapCommands::OnGpsMarkerMoved);
    connect(&FMap, &TMapCommands::GpsDisplayChanged, this,
        [&workers](bool shown) { workers.Gps().SetPostMapUpdates(shown); });
    LinkWatchList(recording);
    LinkStoredData(connection);
    LinkSearchResults(connection);
    LinkGps(recording);
}

void TMapLinks::LinkWatchList(TRecording& recording)
{
    WatchDeviceList& watchList = recording.WatchList();
    watchList.SetMapObjects(&FMap.Objects().WatchMapObjects());
    // When no style is chosen, the watch list gets nullopt. Otherwise the chosen image, colour and
    // size become the device's look.
    watchList.SetPointLookQuestion([this]() -> std::optional<TMapPointLook> {
        const std::optional<TMapPointStyle> style = FMap.Objects().AskPointStyle(FMainWindow);
        if (!style)
            return std::nullopt;
        return TMapPointLook { style->ImagePath, style->Color, style->Size };
    });
    connect(FPages.Measurement.pnlWatchList, &WatchListPanel::ShowOnMap, this, [this](const QString& mac) {
        FMap.Objects().ShowOnMap(mac);
        ShowMapPage();
    });
}

void TMapLinks::LinkStoredData(TDbConnection& connection)
{
    TEstimateMapObjects& estimates = FMap.Objects().EstimateMapObjects();
    estimates.SetMapShower([this] { ShowMapPage(); });
    FPages.MeasData.SetEstimateMap(&estimates);
    FPages.MeasData.SetCoverageMap(&FMap.Map());
    FPages.Search.SetCoverageMap(&FMap.Map());
    new TOccupancyCommand(FMap.Popup(), FMap.Map(), connection, FMainWindow);
}

void TMapLinks::LinkSearchResults(TDbConnection& connection)
{
    QAction* toMap
        = FPages.Search.pmSearchList->addAction(TrText(QStringLiteral("Přidat výsledek hledání do mapy")));
    toMap->setObjectName(QStringLiteral("mniHledaniDoMapy"));
    // The connection is captured by reference and used each time the item is triggered.
    connect(toMap, &QAction::triggered, this, [this, &connection] { AddSearchResults(connection); });
}

void TMapLinks::AddSearchResults(TDbConnection& connection)
{
    // The points cover every row of the last search. The add runs through ReadWork on the main
    // transaction. A TFbError is logged and shown here rather than passed on.
    TSearchResultPoints points(FPages.Search);
    try {
        ReadWork(connection.ibtrHlavni, [&] { return FMap.Objects().AddSearchResults(points, FMainWindow); });
    } catch (const TFbError& error) {
        WriteErrorLog(error.Message());
        ShowErrorBox(error.Message());
    }
}

void TMapLinks::LinkGps(TRecording& recording)
{
    TWorkerSupervisor& workers = recording.Supervisor();
    // Polled when a fix is needed. A fix without Valid gives none; otherwise the result is a
    // position named "GPS" with signed coordinates from the shared snapshot.
    FMap.Objects().SetGpsFixSource([&workers]() -> std::optional<TNamedPosition> {
        const TGPRMCData fix = workers.Snapshot().SharedGpsData();
        if (!fix.Valid)
            return std::nullopt;
        return TNamedPosition { QStringLiteral("GPS"),
            ApplyHemisphereSign(QString(fix.LatChar), fix.LatCoord),
            ApplyHemisphereSign(QString(fix.LongChar), fix.LongCoord) };
    });
}

void TMapLinks::ShowMapPage()
{
    // Switches the window's tabs to the map page.
    FPages.Pages.setCurrentWidget(&FMap.Page());
}
