/*
 * Turns a centre, a zoom and the control's size into a map picture. ShowMap works out which
 * 256-pixel tiles cover the view, takes each from the offline files or the tile server, paints
 * them into FTileLayer, then repaints the occupancy, coverage and object layers and emits
 * ViewChanged. Tiles the server delivers later arrive through TileReady and are drawn at the
 * position stored when they were requested. Zooming, stepping, panning and area zoom change
 * FCenterPoint and FZoom through SetCenter and SetZoomValue, which keep FMapResolution in step.
 * Paint draws the tile image at the pan offset, then each layer in FLayers order.
 */
#include "map/TOsmMap.h"

#include "map/TileUrl.h"

#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace {

int Trunc(double value)
{
    // Truncates toward zero rather than flooring: -0.5 becomes 0, which affects tile indices left
    // of or above the world.
    return int(std::trunc(value));
}

} // namespace

TOsmMap::TOsmMap(IMapSurface& surface, const QString& dbUser, const QString& dbPassword, QObject* parent)
    : QObject(parent)
    , FSurface(surface)
    , FServer(dbUser, dbPassword)
{
    connect(&FServer, &TServerTileSource::TileReady, this, &TOsmMap::TileReady);
    // Paint composes the layers in this order, so occupancy lies lowest and the controls on top.
    FLayers = { &FOccupancy, &FCoverage, &FObjectLayers, &FGps, &FInfo, &FControls };
}

void TOsmMap::SetDatabaseFilePath(const QString& path)
{
    FLastError = FServer.OpenCache(path);
}

void TOsmMap::SetCacheDayTimeout(int days)
{
    FServer.SetCacheDayTimeout(days);
}

void TOsmMap::SetupProxy(
    const QString& host, const QString& port, const QString& user, const QString& password)
{
    FServer.SetupProxy({ host, port, user, password });
}

QStringList TOsmMap::SetOfflineMaps(const QStringList& paths)
{
    const QStringList refusals = FOfflineMaps.Open(paths);
    // A map already shown (its centre tile known) is redrawn at once so the new sources take
    // effect; before the first view nothing is drawn here.
    if (FCenterPoint.XTile != kGeodesyFailure)
        ShowMap();
    return refusals;
}

void TOsmMap::SetZoom(int zoom)
{
    SetZoomAnchored(zoom, false);
}

TMapPosition TOsmMap::MouseCoordinates() const
{
    // A mouse outside the map, or before the first view, gives an empty position instead of
    // out-of-range coordinates.
    if (IsValidLonDec(FMousePoint.LonDec) && IsValidLatDec(FMousePoint.LatDec))
        return FMousePoint;
    return {};
}

void TOsmMap::SetShowCoordinates(bool show)
{
    FInfo.ShowCoordinates = show;
    FSurface.SurfaceChanged();
}

void TOsmMap::SetShowMapZoomControl(bool show)
{
    FControls.ShowZoomControl = show;
    FSurface.SurfaceChanged();
}

void TOsmMap::SetShowMapMoveControl(bool show)
{
    FControls.ShowMoveControl = show;
    FSurface.SurfaceChanged();
}

void TOsmMap::SetCenter(double lonDec, double latDec)
{
    // Undefined input or an unchanged centre does nothing; an out-of-range pair clears the centre,
    // which makes the next ShowMap report an invalid centre.
    if (lonDec == kGeodesyFailure || latDec == kGeodesyFailure
        || (lonDec == FCenterPoint.LonDec && latDec == FCenterPoint.LatDec))
        return;
    if (IsValidLonDec(lonDec) && IsValidLatDec(latDec)) {
        FCenterPoint.LonDec = lonDec;
        FCenterPoint.LatDec = latDec;
    } else {
        FCenterPoint = {};
    }
    UpdateResolution();
}

void TOsmMap::SetZoomValue(int zoom)
{
    // An undefined zoom or the current one is ignored; an invalid zoom keeps the current one and
    // only records an error.
    if (zoom == kUndefinedInt || zoom == FZoom)
        return;
    if (!IsValidZoom(zoom)) {
        FLastError = QStringLiteral("Invalid zoom value \"%1\"").arg(zoom);
        return;
    }
    FZoom = zoom;
    UpdateResolution();
}

void TOsmMap::UpdateResolution()
{
    // Resolution depends on latitude, so it is recomputed on every centre or zoom change; it stays
    // kGeodesyFailure until both are valid, which stops MoveStep.
    const bool defined = IsValidZoom(FZoom) && IsValidLatDec(FCenterPoint.LatDec);
    FMapResolution = defined ? MetersPerPixel(FZoom, FCenterPoint.LatDec) : kGeodesyFailure;
}

void TOsmMap::ShowMap(double lonDec, double latDec, int zoom)
{
    // Without the tile cache nothing is drawn, even when offline maps would serve the tiles.
    if (!FServer.CacheOpen()) {
        FLastError = QStringLiteral("Can not show the map - database is not connected !");
        return;
    }
    // Each tile request below carries this view's number, taken before the early returns.
    const quint64 view = FServer.NewView();
    FLastError.clear();
    // A control with no size yet draws nothing, though the error has already been cleared.
    if (Width() == 0 || Height() == 0)
        return;
    SetCenter(lonDec, latDec);
    SetZoomValue(zoom);
    // The centre pixel is the middle of the control: 801 by 600 gives (401, 300), as qRound rounds
    // the half up.
    FCenterPoint.X = qRound(Width() / 2.0);
    FCenterPoint.Y = qRound(Height() / 2.0);
    if (!IsValidLonDec(FCenterPoint.LonDec) || !IsValidLatDec(FCenterPoint.LatDec) || !IsValidZoom(FZoom)) {
        if (!IsValidZoom(FZoom))
            FLastError = QStringLiteral("Zoom \"%1\" is not valid").arg(FZoom);
        else
            FLastError = QStringLiteral("Center point \"(%1, %2)\" is not valid !")
                             .arg(QString::number(FCenterPoint.LonDec, 'g', 6),
                                 QString::number(FCenterPoint.LatDec, 'g', 6));
        return;
    }
    // Checked even when offline maps serve the tiles, since each tile's URL is still built from
    // the template.
    if (FServer.UrlTemplate.isEmpty()) {
        FLastError = QStringLiteral("Undefined map source");
        return;
    }
    const double xTile = LonDecToTileX(FZoom, FCenterPoint.LonDec);
    const double yTile = LatDecToTileY(FZoom, FCenterPoint.LatDec);
    FCenterPoint.XTile = xTile;
    FCenterPoint.YTile = yTile;
    // Example for an 800-pixel-wide view at centre tile x 10.3: half the width is 1.5625 tiles, so
    // minX is Trunc(8.7375) = 8 and maxX is qRound(11.8625) = 12.
    const int minX = Trunc(xTile - Width() / 256.0 / 2);
    const int minY = Trunc(yTile - Height() / 256.0 / 2);
    const int maxX = qRound(xTile + Width() / 256.0 / 2);
    const int maxY = qRound(yTile + Height() / 256.0 / 2);
    // The left pixel of tile minX: with x 10.3 and width 800 it is -Trunc(76.8) + 400 + (8 - 10) *
    // 256 = -188, so tile 10 starts at 324 and the centre pixel 400 lies 0.3 of a tile into it.
    const int offX
        = -Trunc((xTile - Trunc(xTile)) * 256) + Trunc(Width() / 2.0) + (minX - Trunc(xTile)) * 256;
    const int offY
        = -Trunc((yTile - Trunc(yTile)) * 256) + Trunc(Height() / 2.0) + (minY - Trunc(yTile)) * 256;

    // A redraw drops any pan offset, since the new image is already centred on the moved centre.
    FPanOffset = {};
    // The image is reallocated only when the surface size changed; otherwise it is refilled with
    // the background.
    if (FTileLayer.size() != FSurface.SurfaceSize())
        FTileLayer = QImage(FSurface.SurfaceSize(), QImage::Format_ARGB32_Premultiplied);
    FTileLayer.fill(FSurface.SurfaceBackground());
    QPainter painter(&FTileLayer);
    FServer.Background = FSurface.SurfaceBackground();
    // While any offline file is open it replaces the server entirely.
    ITileSource& source = TileSource();
    const int maxIndex = MaxTileIndex(FZoom);
    for (int x = minX; x <= maxX; ++x) {
        for (int y = minY; y <= maxY; ++y) {
            // Tiles outside the world stay blank and are never requested.
            if (x < 0 || y < 0 || x > maxIndex || y > maxIndex)
                continue;
            const TTileDef tile { x, y, FZoom, (x - minX) * 256 + offX, (y - minY) * 256 + offY,
                TileUrlFor(FServer.UrlTemplate, x, y, FZoom), view };
            // A null picture leaves the background showing; a server tile can still arrive later
            // through TileReady.
            const QImage picture = source.TileNow(tile);
            if (!picture.isNull())
                painter.drawImage(QPoint(tile.PosXpx, tile.PosYpx), picture);
        }
    }
    // The overlays are repainted with the same viewport as the tiles, so they line up with the new
    // tile image.
    FOccupancy.Repaint(Viewport());
    RepaintCoverage();
    RepaintMapObjects();
    emit ViewChanged();
}

ITileSource& TOsmMap::TileSource()
{
    if (FOfflineMaps.Empty())
        return FServer;
    return FOfflineMaps;
}

void TOsmMap::TileReady(const TTileDef& tile, const QImage& picture, const QString& storeError)
{
    if (!storeError.isEmpty())
        FLastError = storeError;
    if (!picture.isNull()) {
        // Drawn straight into the tile image at the position computed when it was requested,
        // without a full redraw.
        QPainter painter(&FTileLayer);
        painter.drawImage(QPoint(tile.PosXpx, tile.PosYpx), picture);
        FSurface.SurfaceChanged();
    }
    emit TileArrived();
}

void TOsmMap::SetZoomAnchored(int zoom, bool anchoredAtCenter)
{
    if (zoom == kUndefinedInt || zoom == FZoom)
        return;
    if (!IsValidZoom(zoom)) {
        FLastError = QStringLiteral("Invalid zoom value \"%1\"").arg(zoom);
        return;
    }
    // Zooming keeps the anchor under the same pixel: the zoom buttons anchor at the centre, other
    // callers at the last mouse position.
    const TMapPosition anchor = anchoredAtCenter
        ? TMapPosition { FCenterPoint.LonDec, FCenterPoint.LatDec, FCenterPoint.X, FCenterPoint.Y }
        : FMousePoint;
    double lon = kGeodesyFailure;
    double lat = kGeodesyFailure;
    // Without a usable anchor, lon and lat stay undefined and SetCenter keeps the current centre.
    if (IsValidLonDec(anchor.LonDec) && IsValidLatDec(anchor.LatDec) && anchor.X != kUndefinedInt) {
        // The anchor's tile coordinate at the new zoom plus its pixel distance from the middle, in
        // tiles, gives the new centre: an anchor 128 pixels left of the middle at tile x 20.0
        // gives centre 20.5.
        lon = TileXToLonDec(zoom, (Width() / 2.0 - anchor.X) / 256 + LonDecToTileX(zoom, anchor.LonDec));
        lat = TileYToLatDec(zoom, (Height() / 2.0 - anchor.Y) / 256 + LatDecToTileY(zoom, anchor.LatDec));
    }
    SetCenter(lon, lat);
    SetZoomValue(zoom);
    ShowMap();
}

void TOsmMap::ZoomIn(bool anchoredAtCenter)
{
    // An undefined zoom is never stepped; a step past the valid range is refused by
    // SetZoomAnchored.
    if (FZoom != kUndefinedInt)
        SetZoomAnchored(FZoom + 1, anchoredAtCenter);
}

void TOsmMap::ZoomOut(bool anchoredAtCenter)
{
    if (FZoom != kUndefinedInt)
        SetZoomAnchored(FZoom - 1, anchoredAtCenter);
}

void TOsmMap::MoveStep(TMapControlType button)
{
    if (!IsValidLonDec(FCenterPoint.LonDec) || FMapResolution == kGeodesyFailure)
        return;
    // Half of 100 pixels' worth of ground: at 10 m per pixel the step is 500 m.
    const int step = Trunc(FMapResolution * 100 / 2);
    const double lon = FCenterPoint.LonDec;
    const double lat = FCenterPoint.LatDec;
    switch (button) {
    case mcMoveLeft:
        ShowMap(ShiftLonDecByMeters(-step, lon, lat), lat);
        break;
    case mcMoveRight:
        ShowMap(ShiftLonDecByMeters(step, lon, lat), lat);
        break;
    case mcMoveTop:
        ShowMap(lon, ShiftLatDecByMeters(step, lat));
        break;
    case mcMoveBottom:
        ShowMap(lon, ShiftLatDecByMeters(-step, lat));
        break;
    default:
        break;
    }
}

QPoint TOsmMap::PixelOf(double lonDec, double latDec) const
{
    return Viewport().PixelOf(lonDec, latDec);
}

TMapViewport TOsmMap::Viewport() const
{
    return { FCenterPoint.XTile, FCenterPoint.YTile, FZoom, Width(), Height(), FMapResolution };
}

TMapPosition TOsmMap::PositionOfPixel(int x, int y) const
{
    if (FCenterPoint.XTile == kGeodesyFailure || !IsValidZoom(FZoom))
        return {};
    TMapPosition position;
    // The inverse of the tile layout: a pixel 256 to the right of the middle lies one tile east of
    // the centre tile.
    position.LonDec = TileXToLonDec(FZoom, FCenterPoint.XTile - (Width() / 2.0 - x) / 256);
    position.LatDec = TileYToLatDec(FZoom, FCenterPoint.YTile - (Height() / 2.0 - y) / 256);
    position.X = x;
    position.Y = y;
    return position;
}

void TOsmMap::ZoomToArea(int x1, int y1, int x2, int y2)
{
    if (FCenterPoint.XTile == kGeodesyFailure || !IsValidZoom(FZoom))
        return;
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    // The dragged rectangle's edges in fractional tile coordinates at the current zoom.
    const double tileLeft = FCenterPoint.XTile - (Width() / 2.0 - left) / 256;
    const double tileRight = FCenterPoint.XTile - (Width() / 2.0 - right) / 256;
    const double tileTop = FCenterPoint.YTile - (Height() / 2.0 - top) / 256;
    const double tileBottom = FCenterPoint.YTile - (Height() / 2.0 - bottom) / 256;
    const int maxIndex = MaxTileIndex(FZoom);
    // A rectangle reaching outside the world is ignored.
    for (double tile : { tileLeft, tileRight, tileTop, tileBottom })
        if (tile < 0 || Trunc(tile) > maxIndex)
            return;
    const double lonLeft = TileXToLonDec(FZoom, tileLeft);
    const double lonRight = TileXToLonDec(FZoom, tileRight);
    const double latTop = TileYToLatDec(FZoom, tileTop);
    const double latBottom = TileYToLatDec(FZoom, tileBottom);
    if (!IsValidLonDec(lonLeft) || !IsValidLonDec(lonRight) || !IsValidLatDec(latTop)
        || !IsValidLatDec(latBottom))
        return;
    const double centerLon = lonLeft + std::fabs(lonRight - lonLeft) / 2;
    const double centerLat = latTop - std::fabs(latBottom - latTop) / 2;
    // The longer side of the selection decides which axis has to fit.
    const bool tall = std::abs(x1 - x2) < std::abs(y1 - y2);
    int zoom = FZoom;
    // Zooms in step by step until half the selection, measured from its middle, overflows half the
    // control, and keeps the zoom before; if it already overflows at the current zoom, the result
    // is one step out.
    for (int z = FZoom; z <= kMaxZoom; ++z) {
        const double reach = tall ? (LatDecToTileY(z, latBottom) - LatDecToTileY(z, centerLat)) * 256
                                  : (LonDecToTileX(z, lonRight) - LonDecToTileX(z, centerLon)) * 256;
        if (reach > (tall ? Height() : Width()) / 2.0) {
            zoom = std::max(z - 1, 0);
            break;
        }
    }
    // Only centre and zoom change here; the view is redrawn when ShowMap next runs.
    SetCenter(centerLon, centerLat);
    SetZoomValue(zoom);
}

bool TOsmMap::SetGpsPosition(double latDec, double lonDec)
{
    const bool valid = IsValidLonDec(lonDec) && IsValidLatDec(latDec);
    // The position is stored even when invalid; the result says whether it can be placed on the
    // current view.
    FGps.SetPosition(lonDec, latDec);
    FSurface.SurfaceChanged();
    return valid && FCenterPoint.XTile != kGeodesyFailure && IsValidZoom(FZoom);
}

TMapPosition TOsmMap::GpsPosition() const
{
    const QPoint pixel = PixelOf(FGps.LonDec(), FGps.LatDec());
    return { FGps.LonDec(), FGps.LatDec(), pixel.x(), pixel.y() };
}

bool TOsmMap::SetGpsVisibility(bool visible)
{
    FGps.Visible = visible;
    FSurface.SurfaceChanged();
    return true;
}

void TOsmMap::Paint(QPainter& painter, const TMapPointerState& pointer)
{
    // Tiles and what lies on the ground move with a pan; the rest stays put.
    if (!FTileLayer.isNull())
        painter.drawImage(FPanOffset, FTileLayer);
    const TMapPosition mouse = MouseCoordinates();
    // While panning, the coordinate readout is blanked, since the mouse point belongs to the
    // unpanned view.
    FInfo.SetMousePosition(
        pointer.Panning ? kGeodesyFailure : mouse.LonDec, pointer.Panning ? kGeodesyFailure : mouse.LatDec);
    FInfo.SetSelection(pointer.Selection);
    FControls.SetPointer(pointer.Pointer);
    const TMapViewport view = Viewport();
    for (const IMapLayer* layer : FLayers)
        layer->Compose(painter, view, FPanOffset);
}

TMapControlType TOsmMap::ButtonAt(const QPoint& pixel) const
{
    return FControls.ButtonAt(pixel, Width());
}

void TOsmMap::SetMousePixel(const QPoint& pixel)
{
    FMousePoint = PositionOfPixel(pixel.x(), pixel.y());
}

void TOsmMap::ShowPan(const QPoint& offset)
{
    FPanOffset = offset;
    FSurface.SurfaceChanged();
}

void TOsmMap::PanBy(const QPoint& moved)
{
    // Content dragged right by some pixels means the new centre is the point that many pixels left
    // of the old one; an unplaceable point just redraws the current view.
    const TMapPosition center = PositionOfPixel(FCenterPoint.X - moved.x(), FCenterPoint.Y - moved.y());
    if (IsValidLonDec(center.LonDec) && IsValidLatDec(center.LatDec))
        ShowMap(center.LonDec, center.LatDec);
    else
        ShowMap();
}

void TOsmMap::PressButton(TMapControlType button)
{
    if (button == mcZoomIn)
        ZoomIn(true);
    else if (button == mcZoomOut)
        ZoomOut(true);
    else
        MoveStep(button);
}

void TOsmMap::RepaintMapObjects()
{
    FObjectLayers.Repaint(Viewport());
    FSurface.SurfaceChanged();
}

const TMapObject* TOsmMap::AddPlaced(TMapObject object)
{
    const TMapObject* added = FObjectLayers.Objects().Add(std::move(object));
    RepaintMapObjects();
    return added;
}

const TMapObject* TOsmMap::AddMapObject(const QString& name, double latDec, double lonDec,
    const QString& caption, const QColor& color, bool visible, int size, TMapObjectKind kind)
{
    // Drawings and unknown kinds are refused; drawings go through the AddMapObjectDraw methods.
    if (kind == mokUnknown || kind == mokDraw)
        return nullptr;
    return AddPlaced(CreateMapObject(name, caption, latDec, lonDec, visible, color, size, kind));
}

const TMapObject* TOsmMap::AddMapObject(const QString& name, double latDec, double lonDec,
    const QString& imagePath, const QString& caption, bool visible, TMapObjectKind kind)
{
    if (kind == mokUnknown || kind == mokDraw)
        return nullptr;
    QImage picture;
    // A missing or unreadable image file gives nullptr rather than an object without a picture.
    if (imagePath.isEmpty() || !QFileInfo(imagePath).isFile() || !picture.load(imagePath))
        return nullptr;
    return AddMapObject(name, latDec, lonDec, picture, caption, visible, kind);
}

const TMapObject* TOsmMap::AddMapObject(const QString& name, double latDec, double lonDec,
    const QImage& picture, const QString& caption, bool visible, TMapObjectKind kind)
{
    if (kind == mokUnknown || kind == mokDraw || picture.isNull())
        return nullptr;
    return AddPlaced(CreateMapObject(name, caption, latDec, lonDec, picture, visible, kind));
}

const TMapObject* TOsmMap::AddMapObjectDrawLine(const QString& name, double latDec, double lonDec,
    double angle, const QString& caption, int width, const QColor& color, int lengthMeters)
{
    // -1 fills the shape values a line does not use, and a line takes kNoDrawZoom where circles
    // and rectangles record a zoom.
    return AddPlaced(CreateMapDrawing(name, caption, latDec, lonDec, true, modkLine, color, width, -1,
        lengthMeters, -1, angle, kNoDrawZoom));
}

const TMapObject* TOsmMap::AddMapObjectDrawCircle(const QString& name, double latDec, double lonDec,
    int radius, const QString& caption, const QColor& color, int borderWidth, int zoom)
{
    return AddPlaced(CreateMapDrawing(name, caption, latDec, lonDec, true, modkCircle, color, borderWidth,
        radius, -1, -1, -1, zoom == kUndefinedInt ? FZoom : zoom));
}

const TMapObject* TOsmMap::AddMapObjectDrawRectangle(const QString& name, double latDec, double lonDec,
    int width, int height, const QString& caption, const QColor& color, int borderWidth, int zoom)
{
    return AddPlaced(CreateMapDrawing(name, caption, latDec, lonDec, true, modkRectangle, color, borderWidth,
        -1, width, height, -1, zoom == kUndefinedInt ? FZoom : zoom));
}

const TMapObject* TOsmMap::FindMapObject(
    const QString& name, const QString& caption, double latDec, double lonDec, TMapObjectKind kind) const
{
    return FObjectLayers.Objects().Find(name, caption, latDec, lonDec, kind);
}

bool TOsmMap::DeleteMapObject(const TMapObject* object)
{
    const bool found = FObjectLayers.Objects().Delete(object);
    if (found)
        RepaintMapObjects();
    return found;
}

bool TOsmMap::ClearMapObjectList(TMapObjectKind kind)
{
    FObjectLayers.Objects().Clear(kind);
    RepaintMapObjects();
    return true;
}

bool TOsmMap::SetMapObjectPosition(const TMapObject* object, double latDec, double lonDec)
{
    const bool placed = FObjectLayers.Objects().SetPosition(object, latDec, lonDec);
    if (placed)
        RepaintMapObjects();
    return placed;
}

bool TOsmMap::SetMapObjectVisibility(const TMapObject* object, bool visible)
{
    if (!FObjectLayers.Objects().SetVisibility(object, visible))
        return false;
    RepaintMapObjects();
    return true;
}

void TOsmMap::DisableMapObjectsRepaint()
{
    FObjectLayers.CanPaint = false;
}

void TOsmMap::EnableMapObjectsRepaint()
{
    FObjectLayers.CanPaint = true;
    // Enabling repaints once, so changes made while painting was off show up.
    RepaintMapObjects();
}

void TOsmMap::ZoomAtMapObject(
    const QString& name, const QString& caption, TMapObjectKind kind, double latDec, double lonDec, int zoom)
{
    const TMapObject* object = FindMapObject(name, caption, latDec, lonDec, kind);
    // Only an object with a position can be shown; the zoom is passed to ShowMap as given.
    if (!object || !object->HasPosition())
        return;
    ShowMap(object->LonDec(), object->LatDec(), zoom);
}

void TOsmMap::SetShowMapObjects(bool show)
{
    // Repaints only on a real change; the next two setters follow the same rule.
    if (FObjectLayers.ShowMapObjects == show)
        return;
    FObjectLayers.ShowMapObjects = show;
    RepaintMapObjects();
}

void TOsmMap::SetShowObjectsLabel(bool show)
{
    if (FObjectLayers.ShowObjectsLabel == show)
        return;
    FObjectLayers.ShowObjectsLabel = show;
    RepaintMapObjects();
}

void TOsmMap::SetMergeMapObject(bool merge)
{
    if (FObjectLayers.ObjectMerging == merge)
        return;
    FObjectLayers.ObjectMerging = merge;
    RepaintMapObjects();
}

bool TOsmMap::SetCoverage(const QString& caption, std::vector<TCoverageDot> dots)
{
    FCoverage.Set(caption, std::move(dots));
    // An empty coverage is cleared and repainted at once, so no earlier trail stays on screen.
    if (FCoverage.Empty())
        HideCoverage();
    return !FCoverage.Empty();
}

void TOsmMap::FitCoverage()
{
    // Starts from inverted extremes so the first dot sets all four; with no dots the centre falls
    // at 0, 0 and CoverageZoom keeps its closest zoom.
    double west = 180, east = -180, north = -90, south = 90;
    for (const TCoverageDot& dot : FCoverage.Dots()) {
        west = std::min(west, dot.Lon);
        east = std::max(east, dot.Lon);
        south = std::min(south, dot.Lat);
        north = std::max(north, dot.Lat);
    }
    // A view that is drawn paints the trail with it; only a view that could
    // not be drawn leaves that to be done here.
    bool drawn = false;
    // The lambda holds a local by reference, so the connection is removed before the function
    // returns.
    const QMetaObject::Connection watch
        = connect(this, &TOsmMap::ViewChanged, this, [&drawn] { drawn = true; });
    ShowMap((west + east) / 2, (north + south) / 2, CoverageZoom(west, north, east, south));
    disconnect(watch);
    if (!drawn)
        RepaintCoverage();
}

void TOsmMap::HideCoverage()
{
    FCoverage.Clear();
    RepaintCoverage();
}

void TOsmMap::HighlightCoverage(std::optional<std::pair<double, double>> latLon)
{
    FCoverage.SetHighlight(latLon);
    RepaintCoverage();
}

void TOsmMap::RepaintCoverage()
{
    FCoverage.Repaint(Viewport());
    FSurface.SurfaceChanged();
}

int TOsmMap::CoverageZoom(double west, double north, double east, double south) const
{
    constexpr int kClosestZoom = 17;
    constexpr int kFarthestZoom = 3;
    // A margin for the dots and their ticks; a control not laid out yet counts as one tile.
    constexpr int kMargin = 60;
    // Example: a 900 by 600 control leaves 840 by 540 pixels for the dots.
    const int across = std::max(Width(), kTileSize) - kMargin;
    const int down = std::max(Height(), kTileSize) - kMargin;
    // Tries zoom 17 first and steps outward until the box fits both ways, never going farther than
    // zoom 3.
    int zoom = kClosestZoom;
    while (zoom > kFarthestZoom
        && ((LonDecToTileX(zoom, east) - LonDecToTileX(zoom, west)) * kTileSize > across
            || (LatDecToTileY(zoom, south) - LatDecToTileY(zoom, north)) * kTileSize > down))
        --zoom;
    return zoom;
}

void TOsmMap::SetOccupancy(TOccupancyGrid grid)
{
    FOccupancy.Set(std::move(grid));
    // Repainted at once with the current viewport, since Set alone only builds the legend.
    FOccupancy.Repaint(Viewport());
    FSurface.SurfaceChanged();
}

void TOsmMap::ClearOccupancy()
{
    FOccupancy.Clear();
    FOccupancy.Repaint(Viewport());
    FSurface.SurfaceChanged();
}
