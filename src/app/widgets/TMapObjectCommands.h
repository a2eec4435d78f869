#pragma once

#include "app/widgets/TEstimateMapObjects.h"
#include "app/widgets/TWatchMapObjects.h"
#include "map/IMapPointSource.h"
#include "map/widgets/TfDrawAdd.h"

#include <QObject>
#include <functional>
#include <optional>

class QAction;
class QWidget;
class TNastaveni;
class TSimpleOsmMap;

// What the map shows over its tiles, from the main window's side: the point
// display switches, clearing points, azimuth lines, the favourite points and
// drawings of their folders, watched devices and rows of a search.
class TMapObjectCommands : public QObject
{
    Q_OBJECT

public:
    TMapObjectCommands(TNastaveni& settings, TSimpleOsmMap& map, QObject* parent);

    // The GPS fix as signed degrees, when there is one.
    using TGpsFixSource = std::function<std::optional<TNamedPosition>()>;
    void SetGpsFixSource(TGpsFixSource source) { FGpsFix = std::move(source); }

    IWatchMapObjects& WatchMapObjects() { return FWatchObjects; }
    TEstimateMapObjects& EstimateMapObjects() { return FEstimateObjects; }

    // Switches and drawings from the settings and folders, at start-up.
    void ApplySettings();
    // "Zobraz popisky bodů [CTRL + L]", "Slučovat blízké body [CTRL + M]".
    void ToggleLabels();
    void ToggleMerge();
    // Captions telling the next action of the three toggles (GPS included);
    // again after a language change.
    void UpdateMenuCaptions(QAction* gps, QAction* labels, QAction* merge) const;
    // "Vymaž všechny body v mapě": search results and watched devices go.
    void ClearPoints();
    // "Přidat azimut": a line drawing from the dialog, saved and shown.
    void AddAzimuth(QWidget* parent);
    // "Vymaž azimuty": asks, then removes every drawing from the map and
    // deletes every valid drawing file.
    void ClearAzimuths();
    // "Zobraz na mapě" of the watch list: the map centred on the device at zoom 17.
    void ShowOnMap(const QString& mac);
    // "Přidat výsledek hledání do mapy": the look from "Přidání bodů do
    // mapy", then every row of the source onto the map. False when nothing
    // was added (no rows, cancelled).
    bool AddSearchResults(IMapPointSource& source, QWidget* parent);
    // "Přidání bodů do mapy": the look of points to be added, kept in the
    // settings; nullopt when the user cancels.
    std::optional<TMapPointStyle> AskPointStyle(QWidget* parent);

    // "Seznam oblíbených bodů" and "Kreslení": the lists; after "Uložit"
    // with changes the shown-on-map box goes into the settings and the map
    // shows the folder's points or drawings again.
    void ShowPoiList(QWidget* parent);
    void ShowDrawList(QWidget* parent);

    // The folders' favourite points and drawings onto the map, as the
    // settings say (drawings switched off: none at all).
    void ShowPoiPoints();
    void ShowDrawings();

private:
    // The look of added points, as last chosen.
    TMapPointStyle PointStyleSetting() const;
    std::optional<TNamedPosition> GpsFix() const;
    QList<TNamedPosition> NamedPositions() const;

    TNastaveni& FSettings;
    TSimpleOsmMap& FMap;
    TWatchMapObjects FWatchObjects;
    TEstimateMapObjects FEstimateObjects;
    TGpsFixSource FGpsFix;
};
