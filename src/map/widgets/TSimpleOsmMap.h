#pragma once

#include "map/Geodesy.h"
#include "map/TGetTileThread.h"
#include "map/THttpFetcher.h"
#include "map/TTileCache.h"

#include <QCache>
#include <QImage>
#include <QPoint>
#include <QWidget>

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

enum TMapControlType { mcUnknown, mcZoomIn, mcZoomOut, mcMoveLeft, mcMoveRight, mcMoveTop, mcMoveBottom };

// The map of the "Mapa" tab: raster tiles of a tile server in the web-map
// tiling, taken from the tile cache or downloaded in the background and
// painted as they arrive; pan by drag, zoom by wheel (about the pointer),
// double click, Ctrl + drag of an area and the on-screen buttons; mouse
// position, scale bar, attribution and the GPS marker on top. No operation
// raises: a failure leaves its text in LastError and keeps the map as it was.
class TSimpleOsmMap : public QWidget
{
    Q_OBJECT

public:
    // The cache database login (settings dbuser / dbpassword).
    TSimpleOsmMap(const QString& dbUser, const QString& dbPassword, QWidget* parent = nullptr);
    ~TSimpleOsmMap() override;

    QString LastError() const { return FLastError; }
    // Opens (creating when missing) the tile cache; an empty path or a
    // failure leaves the map without a cache and its text in LastError.
    void SetDatabaseFilePath(const QString& path);
    QString DatabaseFilePath() const { return FCache.Path(); }
    bool DatabaseConnected() const { return FCache.IsOpen(); }
    // Tile age limit in days, -1 = never expire. Setting any other value
    // deletes the expired tiles at once, even when the value is unchanged.
    void SetCacheDayTimeout(int days);
    int CacheDayTimeout() const { return FCacheTimeOut; }
    void SetUseCache(bool use) { FUseCache = use; }
    void SetWorkOffline(bool offline) { FWorkOffline = offline; }
    void SetOsmMapUrl(const QString& urlTemplate) { FOsmMapUrl = urlTemplate; }
    QString OsmMapUrl() const { return FOsmMapUrl; }
    void SetupProxy(const QString& host, const QString& port, const QString& user, const QString& password);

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
    bool GpsVisible() const { return FGpsVisible; }
    // The marker's position and pixel; undefined without a position.
    TMapPosition GpsPosition() const;

    // The composed picture of every layer.
    QImage ComposedImage();
    void CopyToClipboard();

    // Tiles waiting for the download thread.
    int PendingTiles() const { return FTileDownloadThread->PendingCount(); }
    // The pixel of a position; kUndefinedInt while the map is undefined.
    QPoint PixelOf(double lonDec, double latDec) const;

signals:
    // A downloaded tile was handled (stored, and drawn when still current).
    void TileArrived();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void SetCenter(double lonDec, double latDec);
    void SetZoomValue(int zoom);
    void UpdateResolution();
    void SetZoomAnchored(int zoom, bool anchoredAtCenter);
    void MoveStep(TMapControlType button);
    // Draws the tile now when it can (true) or queues its download.
    bool GetTile(const TTileDef& tile, QPainter& painter);
    void TileDownloaded(const TTile& tile);
    QImage PlaceholderTile(int x, int y, int zoom) const;
    TTileKey KeyOf(const QString& url, int x, int y, int zoom) const;
    TMapPosition PositionOfPixel(int x, int y) const;
    void UpdateMousePoint(const QPoint& pixel);
    TMapControlType ButtonAt(const QPoint& pixel) const;
    QRect ButtonRect(TMapControlType button) const;

    void PaintLayers(QPainter& painter);
    void PaintGps(QPainter& painter) const;
    void PaintCoordinates(QPainter& painter) const;
    void PaintInfo(QPainter& painter) const;
    void PaintButtons(QPainter& painter) const;

    TGetTileThread* FTileDownloadThread;
    TTileCache FCache;
    // Decoded fresh tiles by URL, so a redraw of tiles seen before skips
    // the database and the decoder.
    QCache<QString, QImage> FDecodedTiles;
    QString FOsmMapUrl;
    int FCacheTimeOut = -1;
    TCenterPosition FCenterPoint;
    TMapPosition FMousePoint;
    int FZoom = kUndefinedInt;
    double FMapResolution = kGeodesyFailure;
    double FGpsLonDec = kGeodesyFailure;
    double FGpsLatDec = kGeodesyFailure;
    bool FGpsVisible = false;
    QString FLastError;
    bool FShowCoordinates = true;
    bool FUseCache = false;
    bool FWorkOffline = false;
    bool FShowMapZoomControl = true;
    bool FShowMapMoveControl = true;
    bool FPanMap = false;
    bool FSelectArea = false;
    QPoint FPanFrom { kUndefinedInt, kUndefinedInt };
    QPoint FSelectAreaFrom { kUndefinedInt, kUndefinedInt };
    QPoint FPointer;
    QPoint FPanOffset;
    TMapControlType FMapControlType = mcUnknown;
    // Layer 0: the tiles of the current view.
    QImage FTileLayer;
    quint64 FViewNumber = 0;
};
