#include "TEstimateMapObjects.h"

#include "core/Geodesy.h"
#include "map/TMapDraw.h"
#include "map/widgets/TSimpleOsmMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kPointSize = 10;
constexpr int kEllipseWidth = 2;
constexpr int kBearingWidth = 1;
constexpr int kDirectionWidth = 3;
// The zoom of an estimate without lines; the map never comes closer.
constexpr int kClosestZoom = 17;
constexpr int kFarthestZoom = 3;
// Share of the map's shorter side that the shapes may take.
constexpr double kFillShare = 0.9;
const QColor kPointColor(220, 0, 0);
const QColor kEllipseColor(255, 128, 0);
const QColor kBearingColor(0, 0, 255);
const QColor kDirectionColor(220, 0, 0);

QString NamePrefix(const QString& mac)
{
    return QStringLiteral("odhad %1/").arg(mac);
}

// The closest zoom at which a circle of the reach around the position fits
// into the map.
int FittingZoom(double reachMetres, double latDec, int pixels)
{
    // A map not laid out yet counts as one tile wide.
    pixels = std::max(pixels, kTileSize);
    int zoom = kClosestZoom;
    while (zoom > kFarthestZoom && 2 * reachMetres > kFillShare * pixels * MetersPerPixel(zoom, latDec))
        --zoom;
    return zoom;
}

} // namespace

TEstimateMapObjects::TEstimateMapObjects(TSimpleOsmMap& map)
    : FMap(map)
{
}

void TEstimateMapObjects::ShowEstimate(
    const QString& mac, const QString& caption, const TEstimateShapes& shapes)
{
    const QString prefix = NamePrefix(mac);
    const QString pointName = prefix + QStringLiteral("bod");
    FMap.DisableMapObjectsRepaint();
    DeleteObjectsOf(prefix);
    AddStrokes(prefix + QStringLiteral("azimut"), shapes.Bearings, kBearingColor, kBearingWidth);
    AddStrokes(prefix + QStringLiteral("elipsa"), shapes.Ellipse, kEllipseColor, kEllipseWidth);
    AddStrokes(prefix + QStringLiteral("smer"), shapes.Direction, kDirectionColor, kDirectionWidth);
    FMap.AddMapObject(pointName, shapes.Lat, shapes.Lon, caption, kPointColor, true, kPointSize, mokGeneral);
    FMap.EnableMapObjectsRepaint();
    if (FShowMap)
        FShowMap();
    const int zoom = FittingZoom(shapes.ReachMetres, shapes.Lat, std::min(FMap.width(), FMap.height()));
    FMap.ZoomAtMapObject(pointName, QString(), moAll, kGeodesyFailure, kGeodesyFailure, zoom);
}

void TEstimateMapObjects::DeleteObjectsOf(const QString& prefix)
{
    std::vector<const TMapObject*> previous;
    for (const auto& object : FMap.MapObjects().Items())
        if (object->Name().startsWith(prefix, Qt::CaseInsensitive))
            previous.push_back(object.get());
    for (const TMapObject* object : previous)
        FMap.DeleteMapObject(object);
}

void TEstimateMapObjects::AddStrokes(
    const QString& name, const std::vector<TMapStroke>& strokes, const QColor& color, int width)
{
    for (size_t i = 0; i < strokes.size(); ++i) {
        const TMapStroke& stroke = strokes[i];
        // Line drawings hold whole metres; each stroke starts at its exact
        // point, so the rounding does not add up along the chain.
        const int metres = std::max(1, static_cast<int>(std::lround(stroke.LengthMetres)));
        FMap.AddMapObjectDrawLine(QStringLiteral("%1 %2").arg(name).arg(i + 1), stroke.Lat, stroke.Lon,
            AzimuthToScreenAngle(stroke.Azimuth), QString(), width, color, metres);
    }
}
