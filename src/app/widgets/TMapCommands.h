#pragma once

#include <QObject>

class QAction;
class QMenu;
class QWidget;
class TCachingThread;
class TMapCachingPanel;
class TMapObjectCommands;
class TMbTilesExportCommand;
class TNastaveni;
class TSimpleOsmMap;
struct TMapUpdate;
struct TProgressInfo;

// The main window's "Mapa" page: the map view filling it, its popup menu
// pmMapa (also reachable by Ctrl + key on the map), the settings it starts
// with (offline maps included), the GPS marker fed by the GPS worker, the
// tile pre-fetch with its panel, and the MBTiles export.
class TMapCommands : public QObject
{
    Q_OBJECT

public:
    // Builds the view inside the page.
    TMapCommands(TNastaveni& settings, QWidget* page);

    TSimpleOsmMap& Map() { return *osmMapa; }
    QMenu& Popup() { return *pmMapa; }
    TMapCachingPanel& CachingPanel() { return *pnlMapCaching; }
    TCachingThread& CachingThread() { return *FCachingThread; }
    TMapObjectCommands& Objects() { return *FObjects; }
    QWidget& Page() { return *tsMapa; }
    // The main menu's map items: "Seznam oblíbených bodů", "Kreslení".
    void AddMainMenuActions(QMenu* menu);
    // The toggles' captions, after a language change.
    void UpdateMenuCaptions();

    // Connects the tile cache (db/map_cache.fdb when the folder db exists:
    // without it the map stays empty) and applies the map settings; shows
    // the first view.
    void NastavMapu();
    void NastavProxyMapy();
    // The offline maps of the settings; a refused file is reported and left out.
    void NastavOfflineMapy();
    // Message 1125 of the GPS worker.
    void OnGpsMarkerMoved(const TMapUpdate& update);
    // "Vyčistit keš paměť": asks, then deletes every cached tile.
    void ClearCache();
    // "Kešování mapy [CTRL + D]": shows the panel and presses its button.
    void ShowCachingPanel();

signals:
    // The GPS marker was switched on or off: the GPS worker posts positions only while it shows.
    void GpsDisplayChanged(bool shown);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QAction* AddAction(const char* text, const char* objectName, int key);
    void ToggleGps(bool shown);
    void CachingButtonClicked();
    void StartCaching();
    void StopCaching();
    void CachingProgress(const TProgressInfo& progress);
    // The job could not start: the user is told and the panel closed.
    void CachingFailed(const QString& reason);
    void ResetCachingPanel();

    TNastaveni& FSettings;
    QWidget* tsMapa;
    TSimpleOsmMap* osmMapa;
    QMenu* pmMapa;
    QAction* mniGps;
    QAction* mniPopisky;
    QAction* mniSlucovat;
    TCachingThread* FCachingThread;
    TMapCachingPanel* pnlMapCaching;
    TMapObjectCommands* FObjects;
    TMbTilesExportCommand* FExport;
};
