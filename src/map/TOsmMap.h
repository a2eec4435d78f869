#pragma once

#include "core/Geodesy.h"
#include "map/ICoverageMap.h"
#include "map/IMapSurface.h"
#include "map/TCoverageLayer.h"
#include "map/TGpsMarkerLayer.h"
#include "map/THttpFetcher.h"
#include "map/TMapControlsLayer.h"
#include "map/TMapInfoLayer.h"
#include "map/TMapObjectLayers.h"
#include "map/TOccupancyLayer.h"
#include "map/TOfflineMaps.h"
#include "map/TServerTileSource.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QRect>

// A position on the map and its pixel in the control.
struct TMapPosition
{
    double LonDec = kGeodesyFailure;
    double LatDec = kGeodesyFailure;
    int X = kUndefinedInt;
    int Y = kUndefinedInt;
};

// The map centre: fractional tile coordinates at the current zoom, the
// position, and the pixel (half the control's size).
struct TCenterPosition
{
    double XTile = kGeodesyFailure;
    double YTile = kGeodesyFailure;
    double LonDec = kGeodesyFailure;
    double LatDec = kGeodesyFailure;
    int X = kUndefinedInt;
    int Y = kUndefinedInt;
};

// What the pointer does over the map while it is painted.
struct TMapPointerState
{
    bool Panning = false;
    // The rectangle of an area selection in progress; null without one.
    QRect Selection;
    QPoint Pointer;
};

// The map without its window: raster tiles in the web-map tiling from a
// tile source (the tile server behind the tile cache, or offline maps),
// drawn as they arrive, under an ordered list of layers (IMapLayer:
// occupancy, coverage, objects and drawings, GPS marker, texts and scale
// bar, on-map buttons), with the view's centre, zoom and geometry. It paints
// on any QPainter for the surface it is given (the map window). No
// operation raises: a failure leaves its text in LastError and keeps the map
// as it was.
class TOsmMap : public QObject
{
    Q_OBJECT

public:
    // The cache database login (settings dbuser / dbpassword).
    TOsmMap(
        IMapSurface& surface, const QString& dbUser, const QString& dbPassword, QObject* parent = nullptr);

    QString LastError() const { return FLastError; }
    // Opens (creating when missing) the tile cache; an empty path or a
    // failure leaves the map without a cache and its text in LastError.
    void SetDatabaseFilePath(const QString& path);
    QString DatabaseFilePath() const { return FServer.CachePath(); }
    bool DatabaseConnected() const { return FServer.CacheOpen(); }
    // Tile age limit in days, -1 = never expire. Setting any other value
    // deletes the expired tiles at once, even when the value is unchanged.
    void SetCacheDayTimeout(int days);
    int CacheDayTimeout() const { return FServer.CacheDayTimeout(); }
    void SetUseCache(bool use) { FServer.UseCache = use; }
    void SetWorkOffline(bool offline) { FServer.WorkOffline = offline; }
    void SetOsmMapUrl(const QString& urlTemplate) { FServer.UrlTemplate = urlTemplate; }
    QString OsmMapUrl() const { return FServer.UrlTemplate; }
    void SetupProxy(const QString& host, const QString& port, const QString& user, const QString& password);
    // MBTiles files to take the tiles from instead of the tile server, the
    // first that holds a tile giving it; an empty list goes back to the
    // server. Returns one message per refused file. Redraws a shown map.
    QStringList SetOfflineMaps(const QStringList& paths);
    bool OfflineMapsInUse() const { return !FOfflineMaps.Empty(); }

    int Zoom() const { return FZoom; }
    // Zooms about the mouse position (about the centre without one).
    void SetZoom(int zoom);
    TCenterPosition CenterPoint() const { return FCenterPoint; }
    double MapResolution() const { return FMapResolution; }
    TMapPosition MouseCoordinates() const;

    void SetShowCoordinates(bool show);
    void SetShowMapZoomControl(bool show);
    void SetShowMapMoveControl(bool show);

    // Sets centre and zoom (undefined arguments keep the current ones) and
    // rebuilds the map; tiles still queued for an earlier view are dropped.
    void ShowMap(double lonDec = kGeodesyFailure, double latDec = kGeodesyFailure, int zoom = kUndefinedInt);
    void ZoomIn(bool anchoredAtCenter);
    void ZoomOut(bool anchoredAtCenter);
    void ZoomToArea(int x1, int y1, int x2, int y2);

    // False while the marker could not be placed (undefined position, no map yet).
    bool SetGpsPosition(double latDec, double lonDec);
    bool SetGpsVisibility(bool visible);
    bool GpsVisible() const { return FGps.Visible; }
    // The marker's position and pixel; undefined without a position.
    TMapPosition GpsPosition() const;

    // The tiles and every layer over them, as the pointer leaves them.
    void Paint(QPainter& painter, const TMapPointerState& pointer);

    // Tiles waiting for the download thread.
    int PendingTiles() const { return FServer.PendingCount(); }
    // The pixel of a position; kUndefinedInt while the map is undefined.
    QPoint PixelOf(double lonDec, double latDec) const;
    TMapViewport Viewport() const;

    // Map objects. Additions place the object and repaint its layer (unless
    // repainting is disabled); an object without a valid position stays
    // listed but is not drawn. Nothing here raises: a refused addition
    // gives nullptr.
    // A dot; kinds unknown and draw are refused.
    const TMapObject* AddMapObject(const QString& name, double latDec, double lonDec, const QString& caption,
        const QColor& color, bool visible, int size, TMapObjectKind kind);
    // A picture point; nullptr when the picture cannot be read.
    const TMapObject* AddMapObject(const QString& name, double latDec, double lonDec,
        const QString& imagePath, const QString& caption, bool visible, TMapObjectKind kind);
    // A picture point from a picture in memory (shared, not copied, when it
    // is premultiplied ARGB already); nullptr for a null picture.
    const TMapObject* AddMapObject(const QString& name, double latDec, double lonDec, const QImage& picture,
        const QString& caption, bool visible, TMapObjectKind kind);
    const TMapObject* AddMapObjectDrawLine(const QString& name, double latDec, double lonDec, double angle,
        const QString& caption, int width, const QColor& color, int lengthMeters);
    // Circle and rectangle sizes hold at the zoom given, by default the
    // map's current one.
    const TMapObject* AddMapObjectDrawCircle(const QString& name, double latDec, double lonDec, int radius,
        const QString& caption, const QColor& color, int borderWidth, int zoom = kUndefinedInt);
    const TMapObject* AddMapObjectDrawRectangle(const QString& name, double latDec, double lonDec, int width,
        int height, const QString& caption, const QColor& color, int borderWidth, int zoom = kUndefinedInt);
    // See TMapObjectList::Find.
    const TMapObject* FindMapObject(const QString& name, const QString& caption = QString(),
        double latDec = kGeodesyFailure, double lonDec = kGeodesyFailure, TMapObjectKind kind = moAll) const;
    const TMapObjectList& MapObjects() const { return FObjectLayers.Objects(); }
    bool DeleteMapObject(const TMapObject* object);
    bool ClearMapObjectList(TMapObjectKind kind);
    bool SetMapObjectPosition(const TMapObject* object, double latDec, double lonDec);
    bool SetMapObjectVisibility(const TMapObject* object, bool visible);
    // Bulk changes: the layers are painted once, when enabled again.
    void DisableMapObjectsRepaint();
    void EnableMapObjectsRepaint();
    // Centres the map on the first matching object at the zoom; nothing when
    // none matches.
    void ZoomAtMapObject(const QString& name, const QString& caption, TMapObjectKind kind, double latDec,
        double lonDec, int zoom);
    bool ShowMapObjects() const { return FObjectLayers.ShowMapObjects; }
    void SetShowMapObjects(bool show);
    bool ShowObjectsLabel() const { return FObjectLayers.ShowObjectsLabel; }
    void SetShowObjectsLabel(bool show);
    bool MergeMapObject() const { return FObjectLayers.ObjectMerging; }
    void SetMergeMapObject(bool merge);
    // Paints the objects and drawings layers again for the current view.
    void RepaintMapObjects();

    // A device's coverage trail, under the points and drawings; false (and
    // hidden) when it has no dots. FitCoverage then centres the map on the
    // trail at the closest zoom that holds it all.
    bool SetCoverage(const QString& caption, std::vector<TCoverageDot> dots);
    void FitCoverage();
    void HideCoverage();
    bool CoverageShown() const { return !FCoverage.Empty(); }
    void HighlightCoverage(std::optional<std::pair<double, double>> latLon);
    const TCoverageLayer& Coverage() const { return FCoverage; }

    // The band occupancy grid, under every other layer; it belongs to the
    // view it was computed for (ViewChanged asks for the next one).
    void SetOccupancy(TOccupancyGrid grid);
    void ClearOccupancy();
    const TOccupancyLayer& Occupancy() const { return FOccupancy; }

    // What the mouse does to the map (TMapInputHandler through the window).
    // The on-map button at the pixel; mcUnknown when none.
    TMapControlType ButtonAt(const QPoint& pixel) const;
    // An on-map button's action: zoom about the centre, or one move step.
    void PressButton(TMapControlType button);
    // The position under the pointer (MouseCoordinates) is the pixel's.
    void SetMousePixel(const QPoint& pixel);
    // A pan drag in progress: the ground layers shift, nothing is redrawn.
    void ShowPan(const QPoint& offset);
    // A finished pan drag: the map is drawn about its new centre.
    void PanBy(const QPoint& moved);

signals:
    // A downloaded tile was handled (stored, and drawn when still current).
    void TileArrived();
    // The map shows another centre, zoom or size.
    void ViewChanged();

private:
    int Width() const { return FSurface.SurfaceSize().width(); }
    int Height() const { return FSurface.SurfaceSize().height(); }
    void SetCenter(double lonDec, double latDec);
    void SetZoomValue(int zoom);
    void UpdateResolution();
    void SetZoomAnchored(int zoom, bool anchoredAtCenter);
    void MoveStep(TMapControlType button);
    // The offline maps while any is in use, else the tile server.
    ITileSource& TileSource();
    void TileReady(const TTileDef& tile, const QImage& picture, const QString& storeError);
    TMapPosition PositionOfPixel(int x, int y) const;

    void RepaintCoverage();
    // The closest zoom at which the trail fits into the control.
    int CoverageZoom(double west, double north, double east, double south) const;
    const TMapObject* AddPlaced(TMapObject object);

    IMapSurface& FSurface;
    TServerTileSource FServer;
    TOfflineMaps FOfflineMaps;
    TCenterPosition FCenterPoint;
    TMapPosition FMousePoint;
    int FZoom = kUndefinedInt;
    double FMapResolution = kGeodesyFailure;
    QString FLastError;
    // The tiles and what lies on the ground follow a pan drag by this much.
    QPoint FPanOffset;
    // Layer 0: the tiles of the current view.
    QImage FTileLayer;
    // Layers 1 and 2: points and drawings.
    TMapObjectLayers FObjectLayers;
    TCoverageLayer FCoverage;
    TOccupancyLayer FOccupancy;
    TGpsMarkerLayer FGps;
    TMapInfoLayer FInfo;
    TMapControlsLayer FControls;
    // Every layer over the tiles, in the order they are composed.
    std::vector<IMapLayer*> FLayers;
};
