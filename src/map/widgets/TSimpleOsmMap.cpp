#include "map/widgets/TSimpleOsmMap.h"

#include "map/TileUrl.h"
#include "map/widgets/BringIntoView.h"
#include "map/widgets/TMapInputHandler.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QPainter>

#include <cmath>

namespace {

int Trunc(double value)
{
    return int(std::trunc(value));
}

} // namespace

TSimpleOsmMap::TSimpleOsmMap(const QString& dbUser, const QString& dbPassword, QWidget* parent)
    : QWidget(parent)
    , FServer(dbUser, dbPassword)
{
    setObjectName(QStringLiteral("osmMapa"));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(&FServer, &TServerTileSource::TileReady, this, &TSimpleOsmMap::TileReady);
    FInput = new TMapInputHandler(*this);
    FLayers = { &FOccupancy, &FCoverage, &FObjectLayers, &FGps, &FInfo, &FControls };
}

TSimpleOsmMap::~TSimpleOsmMap() = default;

void TSimpleOsmMap::SetDatabaseFilePath(const QString& path)
{
    FLastError = FServer.OpenCache(path);
}

void TSimpleOsmMap::SetCacheDayTimeout(int days)
{
    FServer.SetCacheDayTimeout(days);
}

void TSimpleOsmMap::SetupProxy(
    const QString& host, const QString& port, const QString& user, const QString& password)
{
    FServer.SetupProxy({ host, port, user, password });
}

QStringList TSimpleOsmMap::SetOfflineMaps(const QStringList& paths)
{
    const QStringList refusals = FOfflineMaps.Open(paths);
    if (FCenterPoint.XTile != kGeodesyFailure)
        ShowMap();
    return refusals;
}

void TSimpleOsmMap::SetZoom(int zoom)
{
    SetZoomAnchored(zoom, false);
}

TMapPosition TSimpleOsmMap::MouseCoordinates() const
{
    if (IsValidLonDec(FMousePoint.LonDec) && IsValidLatDec(FMousePoint.LatDec))
        return FMousePoint;
    return {};
}

void TSimpleOsmMap::SetShowCoordinates(bool show)
{
    FInfo.ShowCoordinates = show;
    update();
}

void TSimpleOsmMap::SetShowMapZoomControl(bool show)
{
    FControls.ShowZoomControl = show;
    update();
}

void TSimpleOsmMap::SetShowMapMoveControl(bool show)
{
    FControls.ShowMoveControl = show;
    update();
}

void TSimpleOsmMap::SetCenter(double lonDec, double latDec)
{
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

void TSimpleOsmMap::SetZoomValue(int zoom)
{
    if (zoom == kUndefinedInt || zoom == FZoom)
        return;
    if (!IsValidZoom(zoom)) {
        FLastError = QStringLiteral("Invalid zoom value \"%1\"").arg(zoom);
        return;
    }
    FZoom = zoom;
    UpdateResolution();
}

void TSimpleOsmMap::UpdateResolution()
{
    const bool defined = IsValidZoom(FZoom) && IsValidLatDec(FCenterPoint.LatDec);
    FMapResolution = defined ? MetersPerPixel(FZoom, FCenterPoint.LatDec) : kGeodesyFailure;
}

void TSimpleOsmMap::ShowMap(double lonDec, double latDec, int zoom)
{
    if (!FServer.CacheOpen()) {
        FLastError = QStringLiteral("Can not show the map - database is not connected !");
        return;
    }
    const quint64 view = FServer.NewView();
    FLastError.clear();
    if (width() == 0 || height() == 0)
        return;
    SetCenter(lonDec, latDec);
    SetZoomValue(zoom);
    FCenterPoint.X = qRound(width() / 2.0);
    FCenterPoint.Y = qRound(height() / 2.0);
    if (!IsValidLonDec(FCenterPoint.LonDec) || !IsValidLatDec(FCenterPoint.LatDec) || !IsValidZoom(FZoom)) {
        if (!IsValidZoom(FZoom))
            FLastError = QStringLiteral("Zoom \"%1\" is not valid").arg(FZoom);
        else
            FLastError = QStringLiteral("Center point \"(%1, %2)\" is not valid !")
                             .arg(QString::number(FCenterPoint.LonDec, 'g', 6),
                                 QString::number(FCenterPoint.LatDec, 'g', 6));
        return;
    }
    if (FServer.UrlTemplate.isEmpty()) {
        FLastError = QStringLiteral("Undefined map source");
        return;
    }
    const double xTile = LonDecToTileX(FZoom, FCenterPoint.LonDec);
    const double yTile = LatDecToTileY(FZoom, FCenterPoint.LatDec);
    FCenterPoint.XTile = xTile;
    FCenterPoint.YTile = yTile;
    const int minX = Trunc(xTile - width() / 256.0 / 2);
    const int minY = Trunc(yTile - height() / 256.0 / 2);
    const int maxX = qRound(xTile + width() / 256.0 / 2);
    const int maxY = qRound(yTile + height() / 256.0 / 2);
    const int offX
        = -Trunc((xTile - Trunc(xTile)) * 256) + Trunc(width() / 2.0) + (minX - Trunc(xTile)) * 256;
    const int offY
        = -Trunc((yTile - Trunc(yTile)) * 256) + Trunc(height() / 2.0) + (minY - Trunc(yTile)) * 256;

    FPanOffset = {};
    if (FTileLayer.size() != size())
        FTileLayer = QImage(size(), QImage::Format_ARGB32_Premultiplied);
    FTileLayer.fill(palette().color(QPalette::Window));
    QPainter painter(&FTileLayer);
    FServer.Background = palette().color(QPalette::Window);
    ITileSource& source = TileSource();
    const int maxIndex = MaxTileIndex(FZoom);
    for (int x = minX; x <= maxX; ++x) {
        for (int y = minY; y <= maxY; ++y) {
            // Tiles outside the world stay blank and are never requested.
            if (x < 0 || y < 0 || x > maxIndex || y > maxIndex)
                continue;
            const TTileDef tile { x, y, FZoom, (x - minX) * 256 + offX, (y - minY) * 256 + offY,
                TileUrlFor(FServer.UrlTemplate, x, y, FZoom), view };
            const QImage picture = source.TileNow(tile);
            if (!picture.isNull())
                painter.drawImage(QPoint(tile.PosXpx, tile.PosYpx), picture);
        }
    }
    FOccupancy.Repaint(Viewport());
    RepaintCoverage();
    RepaintMapObjects();
    emit ViewChanged();
}

ITileSource& TSimpleOsmMap::TileSource()
{
    if (FOfflineMaps.Empty())
        return FServer;
    return FOfflineMaps;
}

void TSimpleOsmMap::TileReady(const TTileDef& tile, const QImage& picture, const QString& storeError)
{
    if (!storeError.isEmpty())
        FLastError = storeError;
    if (!picture.isNull()) {
        QPainter painter(&FTileLayer);
        painter.drawImage(QPoint(tile.PosXpx, tile.PosYpx), picture);
        update();
    }
    emit TileArrived();
}

void TSimpleOsmMap::SetZoomAnchored(int zoom, bool anchoredAtCenter)
{
    if (zoom == kUndefinedInt || zoom == FZoom)
        return;
    if (!IsValidZoom(zoom)) {
        FLastError = QStringLiteral("Invalid zoom value \"%1\"").arg(zoom);
        return;
    }
    const TMapPosition anchor = anchoredAtCenter
        ? TMapPosition { FCenterPoint.LonDec, FCenterPoint.LatDec, FCenterPoint.X, FCenterPoint.Y }
        : FMousePoint;
    double lon = kGeodesyFailure;
    double lat = kGeodesyFailure;
    if (IsValidLonDec(anchor.LonDec) && IsValidLatDec(anchor.LatDec) && anchor.X != kUndefinedInt) {
        lon = TileXToLonDec(zoom, (width() / 2.0 - anchor.X) / 256 + LonDecToTileX(zoom, anchor.LonDec));
        lat = TileYToLatDec(zoom, (height() / 2.0 - anchor.Y) / 256 + LatDecToTileY(zoom, anchor.LatDec));
    }
    SetCenter(lon, lat);
    SetZoomValue(zoom);
    ShowMap();
}

void TSimpleOsmMap::ZoomIn(bool anchoredAtCenter)
{
    if (FZoom != kUndefinedInt)
        SetZoomAnchored(FZoom + 1, anchoredAtCenter);
}

void TSimpleOsmMap::ZoomOut(bool anchoredAtCenter)
{
    if (FZoom != kUndefinedInt)
        SetZoomAnchored(FZoom - 1, anchoredAtCenter);
}

void TSimpleOsmMap::MoveStep(TMapControlType button)
{
    if (!IsValidLonDec(FCenterPoint.LonDec) || FMapResolution == kGeodesyFailure)
        return;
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

QPoint TSimpleOsmMap::PixelOf(double lonDec, double latDec) const
{
    return Viewport().PixelOf(lonDec, latDec);
}

TMapViewport TSimpleOsmMap::Viewport() const
{
    return { FCenterPoint.XTile, FCenterPoint.YTile, FZoom, width(), height(), FMapResolution };
}

TMapPosition TSimpleOsmMap::PositionOfPixel(int x, int y) const
{
    if (FCenterPoint.XTile == kGeodesyFailure || !IsValidZoom(FZoom))
        return {};
    TMapPosition position;
    position.LonDec = TileXToLonDec(FZoom, FCenterPoint.XTile - (width() / 2.0 - x) / 256);
    position.LatDec = TileYToLatDec(FZoom, FCenterPoint.YTile - (height() / 2.0 - y) / 256);
    position.X = x;
    position.Y = y;
    return position;
}

void TSimpleOsmMap::ZoomToArea(int x1, int y1, int x2, int y2)
{
    if (FCenterPoint.XTile == kGeodesyFailure || !IsValidZoom(FZoom))
        return;
    const int left = std::min(x1, x2);
    const int right = std::max(x1, x2);
    const int top = std::min(y1, y2);
    const int bottom = std::max(y1, y2);
    const double tileLeft = FCenterPoint.XTile - (width() / 2.0 - left) / 256;
    const double tileRight = FCenterPoint.XTile - (width() / 2.0 - right) / 256;
    const double tileTop = FCenterPoint.YTile - (height() / 2.0 - top) / 256;
    const double tileBottom = FCenterPoint.YTile - (height() / 2.0 - bottom) / 256;
    const int maxIndex = MaxTileIndex(FZoom);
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
    const bool tall = std::abs(x1 - x2) < std::abs(y1 - y2);
    int zoom = FZoom;
    for (int z = FZoom; z <= kMaxZoom; ++z) {
        const double reach = tall ? (LatDecToTileY(z, latBottom) - LatDecToTileY(z, centerLat)) * 256
                                  : (LonDecToTileX(z, lonRight) - LonDecToTileX(z, centerLon)) * 256;
        if (reach > (tall ? height() : width()) / 2.0) {
            zoom = std::max(z - 1, 0);
            break;
        }
    }
    SetCenter(centerLon, centerLat);
    SetZoomValue(zoom);
}

bool TSimpleOsmMap::SetGpsPosition(double latDec, double lonDec)
{
    const bool valid = IsValidLonDec(lonDec) && IsValidLatDec(latDec);
    FGps.SetPosition(lonDec, latDec);
    update();
    return valid && FCenterPoint.XTile != kGeodesyFailure && IsValidZoom(FZoom);
}

TMapPosition TSimpleOsmMap::GpsPosition() const
{
    const QPoint pixel = PixelOf(FGps.LonDec(), FGps.LatDec());
    return { FGps.LonDec(), FGps.LatDec(), pixel.x(), pixel.y() };
}

bool TSimpleOsmMap::SetGpsVisibility(bool visible)
{
    FGps.Visible = visible;
    update();
    return true;
}

QImage TSimpleOsmMap::ComposedImage()
{
    QImage image(size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(0x00FFFFFF);
    QPainter painter(&image);
    PaintLayers(painter);
    return image;
}

void TSimpleOsmMap::CopyToClipboard()
{
    QApplication::clipboard()->setImage(ComposedImage().convertToFormat(QImage::Format_RGB32));
}

void TSimpleOsmMap::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Window));
    PaintLayers(painter);
}

void TSimpleOsmMap::PaintLayers(QPainter& painter)
{
    // Tiles and what lies on the ground move with a pan; the rest stays put.
    if (!FTileLayer.isNull())
        painter.drawImage(FPanOffset, FTileLayer);
    const TMapPosition mouse = MouseCoordinates();
    const bool panning = FInput->Panning();
    FInfo.SetMousePosition(
        panning ? kGeodesyFailure : mouse.LonDec, panning ? kGeodesyFailure : mouse.LatDec);
    FInfo.SetSelection(FInput->Selection());
    FControls.SetPointer(FInput->Pointer());
    const TMapViewport view = Viewport();
    for (const IMapLayer* layer : FLayers)
        layer->Compose(painter, view, FPanOffset);
}

TMapControlType TSimpleOsmMap::ButtonAt(const QPoint& pixel) const
{
    return FControls.ButtonAt(pixel, width());
}

void TSimpleOsmMap::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    ShowMap();
}

void TSimpleOsmMap::SetMousePixel(const QPoint& pixel)
{
    FMousePoint = PositionOfPixel(pixel.x(), pixel.y());
}

void TSimpleOsmMap::ShowPan(const QPoint& offset)
{
    FPanOffset = offset;
    update();
}

void TSimpleOsmMap::PanBy(const QPoint& moved)
{
    const TMapPosition center = PositionOfPixel(FCenterPoint.X - moved.x(), FCenterPoint.Y - moved.y());
    if (IsValidLonDec(center.LonDec) && IsValidLatDec(center.LatDec))
        ShowMap(center.LonDec, center.LatDec);
    else
        ShowMap();
}

void TSimpleOsmMap::PressButton(TMapControlType button)
{
    if (button == mcZoomIn)
        ZoomIn(true);
    else if (button == mcZoomOut)
        ZoomOut(true);
    else
        MoveStep(button);
}

void TSimpleOsmMap::RepaintMapObjects()
{
    FObjectLayers.Repaint(Viewport());
    update();
}

const TMapObject* TSimpleOsmMap::AddPlaced(TMapObject object)
{
    const TMapObject* added = FObjectLayers.Objects().Add(std::move(object));
    RepaintMapObjects();
    return added;
}

const TMapObject* TSimpleOsmMap::AddMapObject(const QString& name, double latDec, double lonDec,
    const QString& caption, const QColor& color, bool visible, int size, TMapObjectKind kind)
{
    if (kind == mokUnknown || kind == mokDraw)
        return nullptr;
    return AddPlaced(CreateMapObject(name, caption, latDec, lonDec, visible, color, size, kind));
}

const TMapObject* TSimpleOsmMap::AddMapObject(const QString& name, double latDec, double lonDec,
    const QString& imagePath, const QString& caption, bool visible, TMapObjectKind kind)
{
    if (kind == mokUnknown || kind == mokDraw)
        return nullptr;
    QImage picture;
    if (imagePath.isEmpty() || !QFileInfo(imagePath).isFile() || !picture.load(imagePath))
        return nullptr;
    return AddMapObject(name, latDec, lonDec, picture, caption, visible, kind);
}

const TMapObject* TSimpleOsmMap::AddMapObject(const QString& name, double latDec, double lonDec,
    const QImage& picture, const QString& caption, bool visible, TMapObjectKind kind)
{
    if (kind == mokUnknown || kind == mokDraw || picture.isNull())
        return nullptr;
    return AddPlaced(CreateMapObject(name, caption, latDec, lonDec, picture, visible, kind));
}

const TMapObject* TSimpleOsmMap::AddMapObjectDrawLine(const QString& name, double latDec, double lonDec,
    double angle, const QString& caption, int width, const QColor& color, int lengthMeters)
{
    return AddPlaced(CreateMapDrawing(
        name, caption, latDec, lonDec, true, modkLine, color, width, -1, lengthMeters, -1, angle, kNoDrawZoom));
}

const TMapObject* TSimpleOsmMap::AddMapObjectDrawCircle(const QString& name, double latDec, double lonDec,
    int radius, const QString& caption, const QColor& color, int borderWidth, int zoom)
{
    return AddPlaced(CreateMapDrawing(name, caption, latDec, lonDec, true, modkCircle, color, borderWidth, radius, -1,
        -1, -1, zoom == kUndefinedInt ? FZoom : zoom));
}

const TMapObject* TSimpleOsmMap::AddMapObjectDrawRectangle(const QString& name, double latDec, double lonDec,
    int width, int height, const QString& caption, const QColor& color, int borderWidth, int zoom)
{
    return AddPlaced(CreateMapDrawing(name, caption, latDec, lonDec, true, modkRectangle, color, borderWidth, -1,
        width, height, -1, zoom == kUndefinedInt ? FZoom : zoom));
}

const TMapObject* TSimpleOsmMap::FindMapObject(
    const QString& name, const QString& caption, double latDec, double lonDec, TMapObjectKind kind) const
{
    return FObjectLayers.Objects().Find(name, caption, latDec, lonDec, kind);
}

bool TSimpleOsmMap::DeleteMapObject(const TMapObject* object)
{
    const bool found = FObjectLayers.Objects().Delete(object);
    if (found)
        RepaintMapObjects();
    return found;
}

bool TSimpleOsmMap::ClearMapObjectList(TMapObjectKind kind)
{
    FObjectLayers.Objects().Clear(kind);
    RepaintMapObjects();
    return true;
}

bool TSimpleOsmMap::SetMapObjectPosition(const TMapObject* object, double latDec, double lonDec)
{
    const bool placed = FObjectLayers.Objects().SetPosition(object, latDec, lonDec);
    if (placed)
        RepaintMapObjects();
    return placed;
}

bool TSimpleOsmMap::SetMapObjectVisibility(const TMapObject* object, bool visible)
{
    if (!FObjectLayers.Objects().SetVisibility(object, visible))
        return false;
    RepaintMapObjects();
    return true;
}

void TSimpleOsmMap::DisableMapObjectsRepaint()
{
    FObjectLayers.CanPaint = false;
}

void TSimpleOsmMap::EnableMapObjectsRepaint()
{
    FObjectLayers.CanPaint = true;
    RepaintMapObjects();
}

void TSimpleOsmMap::ZoomAtMapObject(
    const QString& name, const QString& caption, TMapObjectKind kind, double latDec, double lonDec, int zoom)
{
    const TMapObject* object = FindMapObject(name, caption, latDec, lonDec, kind);
    if (!object || !object->HasPosition())
        return;
    ShowMap(object->LonDec(), object->LatDec(), zoom);
}

void TSimpleOsmMap::SetShowMapObjects(bool show)
{
    if (FObjectLayers.ShowMapObjects == show)
        return;
    FObjectLayers.ShowMapObjects = show;
    RepaintMapObjects();
}

void TSimpleOsmMap::SetShowObjectsLabel(bool show)
{
    if (FObjectLayers.ShowObjectsLabel == show)
        return;
    FObjectLayers.ShowObjectsLabel = show;
    RepaintMapObjects();
}

void TSimpleOsmMap::SetMergeMapObject(bool merge)
{
    if (FObjectLayers.ObjectMerging == merge)
        return;
    FObjectLayers.ObjectMerging = merge;
    RepaintMapObjects();
}

void TSimpleOsmMap::ShowCoverage(const QString& caption, std::vector<TCoverageDot> dots)
{
    FCoverage.Set(caption, std::move(dots));
    if (FCoverage.Empty()) {
        HideCoverage();
        return;
    }
    BringIntoView(this);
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
    const QMetaObject::Connection watch = connect(this, &TSimpleOsmMap::ViewChanged, this, [&drawn] { drawn = true; });
    ShowMap((west + east) / 2, (north + south) / 2, CoverageZoom(west, north, east, south));
    disconnect(watch);
    if (!drawn)
        RepaintCoverage();
}

void TSimpleOsmMap::HideCoverage()
{
    FCoverage.Clear();
    RepaintCoverage();
}

void TSimpleOsmMap::HighlightCoverage(std::optional<std::pair<double, double>> latLon)
{
    FCoverage.SetHighlight(latLon);
    RepaintCoverage();
}

void TSimpleOsmMap::RepaintCoverage()
{
    FCoverage.Repaint(Viewport());
    update();
}

int TSimpleOsmMap::CoverageZoom(double west, double north, double east, double south) const
{
    constexpr int kClosestZoom = 17;
    constexpr int kFarthestZoom = 3;
    // A margin for the dots and their ticks; a control not laid out yet counts as one tile.
    constexpr int kMargin = 60;
    const int across = std::max(width(), kTileSize) - kMargin;
    const int down = std::max(height(), kTileSize) - kMargin;
    int zoom = kClosestZoom;
    while (zoom > kFarthestZoom
        && ((LonDecToTileX(zoom, east) - LonDecToTileX(zoom, west)) * kTileSize > across
            || (LatDecToTileY(zoom, south) - LatDecToTileY(zoom, north)) * kTileSize > down))
        --zoom;
    return zoom;
}

void TSimpleOsmMap::SetOccupancy(TOccupancyGrid grid)
{
    FOccupancy.Set(std::move(grid));
    FOccupancy.Repaint(Viewport());
    update();
}

void TSimpleOsmMap::ClearOccupancy()
{
    FOccupancy.Clear();
    FOccupancy.Repaint(Viewport());
    update();
}
