/*
 * Builds the map page: a map view filling it, its popup menu with Ctrl shortcuts, and helpers for
 * map objects and MBTiles export, which share the view and the tile-caching thread. NastavMapu
 * connects the tile cache and pushes the settings into the view and the thread; until it succeeds,
 * the thread has no database path. The caching panel's single button either starts or stops a
 * pre-fetch, chosen by its caption. The thread's progress and failure signals update or reset the
 * panel. An event filter on the page keeps the visible panel centred when the page is resized.
 */
#include "TMapCommands.h"

#include "app/widgets/PrefetchLimit.h"
#include "app/widgets/TMapObjectCommands.h"
#include "app/widgets/TMbTilesExportCommand.h"
#include "core/Coordinates.h"
#include "core/ErrorLog.h"
#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "map/TCachingThread.h"
#include "map/widgets/TMapCachingPanel.h"
#include "map/widgets/TSimpleOsmMap.h"
#include "recording/TMapUpdate.h"
#include "settings/TNastaveni.h"

#include "core/widgets/DimmingLayer.h"

#include <QAction>
#include <QDir>
#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Longitude, latitude and zoom of the view shown when the map has no usable centre yet.
constexpr double kStartLon = 15.3768225;
constexpr double kStartLat = 49.8816119;
constexpr int kStartZoom = 7;

// CachingButtonClicked compares the button caption against this text, so every reset of the
// caption must use it.
QString StartCaption()
{
    return TrText(QStringLiteral("Spustit kešování mapy"));
}
} // namespace

// Members are initialised in their declaration order, which creates the view and the caching
// thread before the popup, FObjects and FExport that take them.
TMapCommands::TMapCommands(TNastaveni& settings, QWidget* page)
    : QObject(page)
    , FSettings(settings)
    , tsMapa(page)
    , osmMapa(new TSimpleOsmMap(settings.DbUser, settings.DbPassword, page))
    , pmMapa(new QMenu(osmMapa))
    , FCachingThread(new TCachingThread(settings.DbUser, settings.DbPassword, this))
    , pnlMapCaching(new TMapCachingPanel(page))
    , FObjects(new TMapObjectCommands(settings, *osmMapa, this))
    , FExport(new TMbTilesExportCommand(settings, *osmMapa, *FCachingThread, this))
{
    // Zero margins let the map fill the whole page.
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(osmMapa);
    pmMapa->setObjectName(QStringLiteral("pmMapa"));
    osmMapa->setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup opens at the clicked point, converted from map coordinates to screen coordinates.
    connect(osmMapa, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& pos) { pmMapa->popup(osmMapa->mapToGlobal(pos)); });

    QAction* copy = AddAction("Kopírovat do schránky [CTRL + C]", "mniKopirovatMapu", Qt::Key_C);
    connect(copy, &QAction::triggered, osmMapa, &TSimpleOsmMap::CopyToClipboard);
    pmMapa->addSeparator();
    QAction* azimuth = AddAction("Přidat azimut", "mniPridatAzimut", 0);
    connect(azimuth, &QAction::triggered, this, [this] { FObjects->AddAzimuth(osmMapa); });
    QAction* clearAzimuths = AddAction("Vymaž azimuty", "mniVymazAzimuty", 0);
    connect(clearAzimuths, &QAction::triggered, FObjects, &TMapObjectCommands::ClearAzimuths);
    pmMapa->addSeparator();
    mniGps = AddAction("Zobraz polohu GPS [CTRL + G]", "mniZobrazGps", Qt::Key_G);
    // Each trigger flips the stored setting, so the item works as a toggle.
    connect(mniGps, &QAction::triggered, this, [this] { ToggleGps(!FSettings.MapShowGps); });
    mniPopisky = AddAction("Zobraz popisky bodů [CTRL + L]", "mniZobrazPopisky", Qt::Key_L);
    connect(mniPopisky, &QAction::triggered, this, [this] {
        FObjects->ToggleLabels();
        UpdateMenuCaptions();
    });
    mniSlucovat = AddAction("Slučovat blízké body [CTRL + M]", "mniSlucovatBody", Qt::Key_M);
    connect(mniSlucovat, &QAction::triggered, this, [this] {
        FObjects->ToggleMerge();
        UpdateMenuCaptions();
    });
    pmMapa->addSeparator();
    QAction* clearPoints = AddAction("Vymaž všechny body v mapě", "mniVymazBody", 0);
    connect(clearPoints, &QAction::triggered, FObjects, &TMapObjectCommands::ClearPoints);
    // The trail drawn from a list of stored devices or a detail window.
    QAction* hideCoverage = AddAction("Skrýt pokrytí", "mniSkrytPokrytiMapy", 0);
    connect(hideCoverage, &QAction::triggered, osmMapa, &TSimpleOsmMap::HideCoverage);
    // The item is enabled only while coverage is shown, and this is rechecked each time the popup
    // opens.
    connect(pmMapa, &QMenu::aboutToShow, hideCoverage, [this, hideCoverage] {
        hideCoverage->setEnabled(osmMapa->CoverageShown());
    });
    pmMapa->addSeparator();
    QAction* caching = AddAction("Kešování mapy [CTRL + D]", "mniKesovaniMapy", Qt::Key_D);
    connect(caching, &QAction::triggered, this, &TMapCommands::ShowCachingPanel);
    QAction* clear = AddAction("Vyčistit keš paměť", "mniVycistitKes", 0);
    connect(clear, &QAction::triggered, this, &TMapCommands::ClearCache);
    QAction* exportArea = AddAction("Exportovat výřez do MBTiles...", "mniExportMbTiles", 0);
    connect(exportArea, &QAction::triggered, this, [this] { FExport->Run(tsMapa->window()); });

    connect(pnlMapCaching->btnCaching, &QPushButton::clicked, this, &TMapCommands::CachingButtonClicked);
    connect(FCachingThread, &TCachingThread::Progress, this, &TMapCommands::CachingProgress);
    connect(FCachingThread, &TCachingThread::JobFailed, this, &TMapCommands::CachingFailed);
    // The page's resizes reach eventFilter, which recentres the caching panel.
    page->installEventFilter(this);
}

// Adds a translated popup item; a key of 0 means no shortcut. With a key, the shortcut is Ctrl
// plus that key, limited to the map widget. The action is also added to the map, because a
// widget-context shortcut fires only on a widget holding the action. For example, Qt::Key_C gives
// Ctrl+C while the map has the focus.
QAction* TMapCommands::AddAction(const char* text, const char* objectName, int key)
{
    QAction* action = pmMapa->addAction(TrText(QString::fromUtf8(text)));
    action->setObjectName(QString::fromLatin1(objectName));
    if (key) {
        // The keys work while the map has the focus, as its key handler did.
        action->setShortcut(QKeySequence(Qt::CTRL | Qt::Key(key)));
        action->setShortcutContext(Qt::WidgetShortcut);
        osmMapa->addAction(action);
    }
    return action;
}

void TMapCommands::AddMainMenuActions(QMenu* menu)
{
    QAction* points = menu->addAction(TrText(QString::fromUtf8("Seznam oblíbených bodů")));
    points->setObjectName(QStringLiteral("mniSeznamBodu"));
    // Both lists open over the page's top-level window.
    connect(points, &QAction::triggered, this, [this] { FObjects->ShowPoiList(tsMapa->window()); });
    QAction* drawings = menu->addAction(TrText(QString::fromUtf8("Kreslení")));
    drawings->setObjectName(QStringLiteral("mniKresleni"));
    connect(drawings, &QAction::triggered, this, [this] { FObjects->ShowDrawList(tsMapa->window()); });
}

void TMapCommands::NastavMapu()
{
    // Object settings and captions are applied first, so they take effect even when the method
    // returns early for a missing folder.
    FObjects->ApplySettings();
    UpdateMenuCaptions();
    // Without the folder db the map stays without its cache and shows nothing.
    if (!QDir(ProgramPath(QStringLiteral("db"))).exists())
        return;
    // Setting the path connects the cache. A non-empty LastError afterwards means it failed: the
    // detail goes to the log, and the user sees only the short message.
    osmMapa->SetDatabaseFilePath(ProgramPath(QStringLiteral("db/map_cache.fdb")));
    if (!osmMapa->LastError().isEmpty()) {
        const QString message = TrText(QStringLiteral("Nepodařilo se připojit k databázi mapy!"));
        WriteErrorLog(message + QStringLiteral(" ") + osmMapa->LastError());
        ShowErrorBox(message);
        return;
    }
    // The caching thread writes into the same file the view resolved.
    FCachingThread->SetDbFilePath(osmMapa->DatabaseFilePath());
    osmMapa->SetUseCache(true);
    osmMapa->SetWorkOffline(false);
    osmMapa->SetCacheDayTimeout(FSettings.MapCacheDayTimeout);
    osmMapa->SetOsmMapUrl(FSettings.OsmMapUrl);
    osmMapa->SetGpsVisibility(FSettings.MapShowGps);
    NastavProxyMapy();
    NastavOfflineMapy();
    // When the centre's longitude equals kGeodesyFailure, the map has no usable centre, so the
    // start view is shown; otherwise the current view stays.
    if (osmMapa->CenterPoint().LonDec == kGeodesyFailure)
        osmMapa->ShowMap(kStartLon, kStartLat, kStartZoom);
}

void TMapCommands::NastavProxyMapy()
{
    const TProxy& proxy = FSettings.Proxy;
    // With UseProxy off, default THttpProxy values go to both the view and the thread instead of
    // the stored ones.
    const THttpProxy used
        = proxy.UseProxy ? THttpProxy { proxy.IP, proxy.Port, proxy.Login, proxy.Pass } : THttpProxy {};
    osmMapa->SetupProxy(used.Host, used.Port, used.User, used.Password);
    FCachingThread->SetupProxy(used);
}

void TMapCommands::NastavOfflineMapy()
{
    // One message is returned per refused file. Each is logged, and all of them appear in one box,
    // one per line.
    const QStringList refusals = osmMapa->SetOfflineMaps(FSettings.MapOfflineFiles);
    if (refusals.isEmpty())
        return;
    for (const QString& refusal : refusals)
        WriteErrorLog(refusal);
    ShowErrorBox(refusals.join(QStringLiteral("\n")));
}

void TMapCommands::OnGpsMarkerMoved(const TMapUpdate& update)
{
    // The hemisphere characters give the coordinates their signs before the marker moves.
    osmMapa->SetGpsPosition(ApplyHemisphereSign(QString(update.LatChar), update.LatCoord),
        ApplyHemisphereSign(QString(update.LonChar), update.LonCoord));
}

// Stores the choice in the settings, updates the view and the captions, then signals so the GPS
// worker starts or stops posting positions.
void TMapCommands::ToggleGps(bool shown)
{
    FSettings.MapShowGps = shown;
    osmMapa->SetGpsVisibility(shown);
    UpdateMenuCaptions();
    emit GpsDisplayChanged(shown);
}

void TMapCommands::UpdateMenuCaptions()
{
    FObjects->UpdateMenuCaptions(mniGps, mniPopisky, mniSlucovat);
}

void TMapCommands::ClearCache()
{
    if (!ConfirmAction(TrText(QStringLiteral("Opravdu chcete vymazat keš paměť mapy?")),
            TrText(QStringLiteral("Čištění keše."))))
        return;
    // A zero day timeout is set and at once replaced by the configured one, so later caching keeps
    // the usual age; ShowMap then redraws the current view.
    osmMapa->SetCacheDayTimeout(0);
    osmMapa->SetCacheDayTimeout(FSettings.MapCacheDayTimeout);
    osmMapa->ShowMap();
}

bool TMapCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Only resizes of the page while the panel is visible recentre it. The event is always passed
    // on.
    if (watched == tsMapa && event->type() == QEvent::Resize && pnlMapCaching->isVisible())
        CenterPanel(pnlMapCaching, tsMapa);
    return QObject::eventFilter(watched, event);
}

void TMapCommands::ShowCachingPanel()
{
    CenterPanel(pnlMapCaching, tsMapa);
    pnlMapCaching->show();
    pnlMapCaching->raise();
    // The click runs CachingButtonClicked. It starts a job when the caption is the start caption.
    // When a job is already running, the caption is "Zavřít kešování", so the click stops that job
    // instead.
    pnlMapCaching->btnCaching->click();
}

void TMapCommands::CachingButtonClicked()
{
    if (pnlMapCaching->btnCaching->text() == StartCaption())
        StartCaching();
    else
        StopCaching();
}

void TMapCommands::StartCaching()
{
    // The surroundings of every object on the map, of every kind: the places
    // the user works with. The GPS marker is not a map object.
    QList<TDecLonLatPosition> points;
    // Each map object contributes its position in decimal degrees.
    for (const auto& object : osmMapa->MapObjects().Items())
        points.append({ object->LonDec(), object->LatDec() });
    // Zoom levels 0 through kMaxZoom are requested around each point within MapPointCacheRange.
    // False means the job could not be defined.
    bool started = FCachingThread->DefineLonLatDecPointsForDownload(
        points, 0, kMaxZoom, FSettings.MapPointCacheRange, osmMapa->OsmMapUrl());
    if (started) {
        // If the user declines the size check, the panel stays open with its start caption and no
        // error is shown.
        if (!ConfirmPrefetchSize(*FCachingThread))
            return;
        started = FCachingThread->StartDownload();
    }
    // A failure in either step reaches CachingFailed with the thread's error text.
    if (!started) {
        CachingFailed(FCachingThread->LastError());
        return;
    }
    // The new caption makes the next click stop the job.
    pnlMapCaching->btnCaching->setText(TrText(QStringLiteral("Zavřít kešování")));
}

void TMapCommands::StopCaching()
{
    // The job ends on its own after aborting the download in progress;
    // nothing here waits for it, and a new job may be started at once.
    FCachingThread->StopDownload();
    ResetCachingPanel();
}

void TMapCommands::ResetCachingPanel()
{
    // Clears the panel's progress, restores the start caption and hides the panel, so a later menu
    // click starts afresh.
    pnlMapCaching->Clear();
    pnlMapCaching->btnCaching->setText(StartCaption());
    pnlMapCaching->hide();
}

void TMapCommands::CachingFailed(const QString& reason)
{
    ResetCachingPanel();
    const QString message = TrText(QStringLiteral("Nepodařilo se spustit kešování mapy!"));
    WriteErrorLog(message + QStringLiteral(" ") + reason);
    ShowErrorBox(message);
}

void TMapCommands::CachingProgress(const TProgressInfo& progress)
{
    // Progress arriving after a stop, once the panel is hidden, is ignored.
    if (!pnlMapCaching->isVisible())
        return;
    // The second argument is the index of the first '[' in the map URL. With no bracket, indexOf
    // gives -1, which max raises to 0.
    pnlMapCaching->ShowProgress(progress, std::max(0, int(osmMapa->OsmMapUrl().indexOf(QLatin1Char('[')))));
    // Completion means the downloaded count equals the total and the total is not negative, as
    // with 120 of 120. A total of 0 with 0 downloaded also counts.
    if (progress.CntDwnTiles == progress.CntAllTiles && progress.CntAllTiles >= 0) {
        pnlMapCaching->hide();
        // Ready for the next job from the menu.
        pnlMapCaching->btnCaching->setText(StartCaption());
        ShowInfoBox(TrText(QStringLiteral("Kešování bylo dokončeno.")));
    }
}
