#pragma once

#include "map/ICoverageMap.h"
#include "map/IMapSurface.h"
#include "map/TOsmMap.h"

#include <QWidget>

class TMapInputHandler;

// The map of the "Mapa" tab: the window over TOsmMap, which holds the view,
// the tiles and the layers. The window paints the map, hands the mouse to
// TMapInputHandler (pan by drag, zoom by wheel about the pointer, double
// click, Ctrl + drag of an area, the on-screen buttons) and passes the
// map's operations on. No operation raises: a failure leaves its text in
// LastError and keeps the map as it was.
class TSimpleOsmMap : public QWidget, public ICoverageMap, private IMapSurface
{
    Q_OBJECT

public:
    // The cache database login (settings dbuser / dbpassword).
    TSimpleOsmMap(const QString& dbUser, const QString& dbPassword, QWidget* parent = nullptr);
    ~TSimpleOsmMap() override;

    TOsmMap& Map() { return FMap; }
    const TOsmMap& Map() const { return FMap; }

    QString LastError() const { return FMap.LastError(); }
    // Opens (creating when missing) the tile cache; an empty path or a
    // failure leaves the map without a cache and its text in LastError.
    void SetDatabaseFilePath(const QString& path) { FMap.SetDatabaseFilePath(path); }
    QString DatabaseFilePath() const { return FMap.DatabaseFilePath(); }
    bool DatabaseConnected() const { return FMap.DatabaseConnected(); }
    // Tile age limit in days, -1 = never expire. Setting any other value
    // deletes the expired tiles at once, even when the value is unchanged.
    void SetCacheDayTimeout(int days) { FMap.SetCacheDayTimeout(days); }
    int CacheDayTimeout() const { return FMap.CacheDayTimeout(); }
    void SetUseCache(bool use) { FMap.SetUseCache(use); }
    void SetWorkOffline(bool offline) { FMap.SetWorkOffline(offline); }
    void SetOsmMapUrl(const QString& urlTemplate) { FMap.SetOsmMapUrl(urlTemplate); }
    QString OsmMapUrl() const { return FMap.OsmMapUrl(); }
    void SetupProxy(const QString& host, const QString& port, const QString& user, const QString& password)
    {
        FMap.SetupProxy(host, port, user, password);
    }
    // See TOsmMap::SetOfflineMaps.
    QStringList SetOfflineMaps(const QStringList& paths) { return FMap.SetOfflineMaps(paths); }
    bool OfflineMapsInUse() const { return FMap.OfflineMapsInUse(); }

    int Zoom() const { return FMap.Zoom(); }
    // Zooms about the mouse position (about the centre without one).
    void SetZoom(int zoom) { FMap.SetZoom(zoom); }
    TCenterPosition CenterPoint() const { return FMap.CenterPoint(); }
    double MapResolution() const { return FMap.MapResolution(); }
    TMapPosition MouseCoordinates() const { return FMap.MouseCoordinates(); }

    void SetShowCoordinates(bool show) { FMap.SetShowCoordinates(show); }
    void SetShowMapZoomControl(bool show) { FMap.SetShowMapZoomControl(show); }
    void SetShowMapMoveControl(bool show) { FMap.SetShowMapMoveControl(show); }

    // Sets centre and zoom (undefined arguments keep the current ones) and
    // rebuilds the map; tiles still queued for an earlier view are dropped.
    void ShowMap(double lonDec = kGeodesyFailure, double latDec = kGeodesyFailure, int zoom = kUndefinedInt)
    {
        FMap.ShowMap(lonDec, latDec, zoom);
    }
    void ZoomIn(bool anchoredAtCenter) { FMap.ZoomIn(anchoredAtCenter); }
    void ZoomOut(bool anchoredAtCenter) { FMap.ZoomOut(anchoredAtCenter); }
    void ZoomToArea(int x1, int y1, int x2, int y2) { FMap.ZoomToArea(x1, y1, x2, y2); }

    // False while the marker could not be placed (undefined position, no map yet).
    bool SetGpsPosition(double latDec, double lonDec) { return FMap.SetGpsPosition(latDec, lonDec); }
    bool SetGpsVisibility(bool visible) { return FMap.SetGpsVisibility(visible); }
    bool GpsVisible() const { return FMap.GpsVisible(); }
    // The marker's position and pixel; undefined without a position.
    TMapPosition GpsPosition() const { return FMap.GpsPosition(); }

    // The composed picture of every layer.
    QImage ComposedImage();
    void CopyToClipboard();

    // Tiles waiting for the download thread.
    int PendingTiles() const { return FMap.PendingTiles(); }
    // The pixel of a position; kUndefinedInt while the map is undefined.
    QPoint PixelOf(double lonDec, double latDec) const { return FMap.PixelOf(lonDec, latDec); }
    TMapViewport Viewport() const { return FMap.Viewport(); }

    // Map objects: see TOsmMap.
    const TMapObject* AddMapObject(const QString& name, double latDec, double lonDec, const QString& caption,
        const QColor& color, bool visible, int size, TMapObjectKind kind)
    {
        return FMap.AddMapObject(name, latDec, lonDec, caption, color, visible, size, kind);
    }
    const TMapObject* AddMapObject(const QString& name, double latDec, double lonDec,
        const QString& imagePath, const QString& caption, bool visible, TMapObjectKind kind)
    {
        return FMap.AddMapObject(name, latDec, lonDec, imagePath, caption, visible, kind);
    }
    const TMapObject* AddMapObject(const QString& name, double latDec, double lonDec, const QImage& picture,
        const QString& caption, bool visible, TMapObjectKind kind)
    {
        return FMap.AddMapObject(name, latDec, lonDec, picture, caption, visible, kind);
    }
    const TMapObject* AddMapObjectDrawLine(const QString& name, double latDec, double lonDec, double angle,
        const QString& caption, int width, const QColor& color, int lengthMeters)
    {
        return FMap.AddMapObjectDrawLine(name, latDec, lonDec, angle, caption, width, color, lengthMeters);
    }
    const TMapObject* AddMapObjectDrawCircle(const QString& name, double latDec, double lonDec, int radius,
        const QString& caption, const QColor& color, int borderWidth, int zoom = kUndefinedInt)
    {
        return FMap.AddMapObjectDrawCircle(name, latDec, lonDec, radius, caption, color, borderWidth, zoom);
    }
    const TMapObject* AddMapObjectDrawRectangle(const QString& name, double latDec, double lonDec, int width,
        int height, const QString& caption, const QColor& color, int borderWidth, int zoom = kUndefinedInt)
    {
        return FMap.AddMapObjectDrawRectangle(
            name, latDec, lonDec, width, height, caption, color, borderWidth, zoom);
    }
    const TMapObject* FindMapObject(const QString& name, const QString& caption = QString(),
        double latDec = kGeodesyFailure, double lonDec = kGeodesyFailure, TMapObjectKind kind = moAll) const
    {
        return FMap.FindMapObject(name, caption, latDec, lonDec, kind);
    }
    const TMapObjectList& MapObjects() const { return FMap.MapObjects(); }
    bool DeleteMapObject(const TMapObject* object) { return FMap.DeleteMapObject(object); }
    bool ClearMapObjectList(TMapObjectKind kind) { return FMap.ClearMapObjectList(kind); }
    bool SetMapObjectPosition(const TMapObject* object, double latDec, double lonDec)
    {
        return FMap.SetMapObjectPosition(object, latDec, lonDec);
    }
    bool SetMapObjectVisibility(const TMapObject* object, bool visible)
    {
        return FMap.SetMapObjectVisibility(object, visible);
    }
    void DisableMapObjectsRepaint() { FMap.DisableMapObjectsRepaint(); }
    void EnableMapObjectsRepaint() { FMap.EnableMapObjectsRepaint(); }
    void ZoomAtMapObject(const QString& name, const QString& caption, TMapObjectKind kind, double latDec,
        double lonDec, int zoom)
    {
        FMap.ZoomAtMapObject(name, caption, kind, latDec, lonDec, zoom);
    }
    bool ShowMapObjects() const { return FMap.ShowMapObjects(); }
    void SetShowMapObjects(bool show) { FMap.SetShowMapObjects(show); }
    bool ShowObjectsLabel() const { return FMap.ShowObjectsLabel(); }
    void SetShowObjectsLabel(bool show) { FMap.SetShowObjectsLabel(show); }
    bool MergeMapObject() const { return FMap.MergeMapObject(); }
    void SetMergeMapObject(bool merge) { FMap.SetMergeMapObject(merge); }
    void RepaintMapObjects() { FMap.RepaintMapObjects(); }

    // A device's coverage trail, under the points and drawings. Showing one
    // centres the map on the trail at the closest zoom that holds it all and
    // brings the map's page to the front.
    void ShowCoverage(const QString& caption, std::vector<TCoverageDot> dots) override;
    void HideCoverage() override { FMap.HideCoverage(); }
    bool CoverageShown() const override { return FMap.CoverageShown(); }
    void HighlightCoverage(std::optional<std::pair<double, double>> latLon) override
    {
        FMap.HighlightCoverage(latLon);
    }
    const TCoverageLayer& Coverage() const { return FMap.Coverage(); }

    // The band occupancy grid: see TOsmMap.
    void SetOccupancy(TOccupancyGrid grid) { FMap.SetOccupancy(std::move(grid)); }
    void ClearOccupancy() { FMap.ClearOccupancy(); }
    const TOccupancyLayer& Occupancy() const { return FMap.Occupancy(); }

signals:
    // A downloaded tile was handled (stored, and drawn when still current).
    void TileArrived();
    // The map shows another centre, zoom or size.
    void ViewChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QSize SurfaceSize() const override { return size(); }
    QColor SurfaceBackground() const override { return palette().color(QPalette::Window); }
    void SurfaceChanged() override { update(); }
    void PaintMap(QPainter& painter);

    TOsmMap FMap;
    TMapInputHandler* FInput;
};
