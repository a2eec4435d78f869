/*
 * Works out which tiles an export area covers at each zoom, and copies the ones the tile cache
 * holds into an MBTiles file. AreaOnScreen turns the view into bounds, and SpanAt turns bounds
 * into inclusive tile index ranges. TilesOfArea and ExportMbTiles walk the same spans, so the
 * progress total matches the tiles visited. ExportMbTiles creates the writer first, adds each
 * found tile, counts the rest as missing, and calls Finish only when it runs to the end.
 */
#include "map/MbTilesExport.h"

#include "core/Geodesy.h"
#include "map/TMbTilesWriter.h"
#include "map/TTileCache.h"
#include "map/TileUrl.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kLatLimit = 85.0511;

struct TTileSpan
{
    int XFrom;
    int XTo;
    int YFrom;
    int YTo;
    // Both factors are qint64 so that a span at a high zoom, up to 2^zoom tiles per side, does not
    // overflow int.
    qint64 Count() const { return qint64(XTo - XFrom + 1) * qint64(YTo - YFrom + 1); }
};

// An edge that lies on a tile border after the trip through degrees may
// land a hair inside the next tile; that tile is not part of the area.
constexpr double kEdgeTolerance = 1e-6;

int FirstTile(double edge, int last)
{
    // Example: a west edge at 11.9999995 tile widths becomes 12, so the tile that only its
    // rounding touches is skipped.
    return std::clamp(int(std::floor(edge + kEdgeTolerance)), 0, last);
}

int LastTile(double edge, int last)
{
    // Likewise an east edge at 13.0000005 gives 12, not 13.
    return std::clamp(int(std::floor(edge - kEdgeTolerance)), 0, last);
}

// The tiles the area covers; a pre-fetch of the same rectangle visits them all.
TTileSpan SpanAt(const TMbTilesBounds& bounds, int zoom)
{
    const int last = MaxTileIndex(zoom);
    // Tile Y grows southward, so North gives the first row and South the last.
    return { FirstTile(LonDecToTileX(zoom, bounds.West), last),
        LastTile(LonDecToTileX(zoom, bounds.East), last), FirstTile(LatDecToTileY(zoom, bounds.North), last),
        LastTile(LatDecToTileY(zoom, bounds.South), last) };
}

QString FormatOf(const QString& urlTemplate)
{
    const QString extension = TileUrlExtension(urlTemplate).toLower();
    return extension == QLatin1String("jpeg") ? QStringLiteral("jpg") : extension;
}

} // namespace

TMbTilesExportArea AreaOnScreen(const TMapViewport& view, int minZoom, int maxZoom)
{
    TMbTilesExportArea area;
    area.MinZoom = minZoom;
    area.MaxZoom = maxZoom;
    if (!view.Defined())
        return area;
    const double world = std::ldexp(1.0, view.Zoom);
    const double halfWidth = view.Width / 2.0 / kTileSize;
    const double halfHeight = view.Height / 2.0 / kTileSize;
    // Edges are clamped to 0 and 2^zoom tiles, so a view that shows beyond the world yields the
    // world's edge.
    area.Bounds.West = TileXToLonDec(view.Zoom, std::clamp(view.XTile - halfWidth, 0.0, world));
    area.Bounds.East = TileXToLonDec(view.Zoom, std::clamp(view.XTile + halfWidth, 0.0, world));
    area.Bounds.North
        = std::min(TileYToLatDec(view.Zoom, std::clamp(view.YTile - halfHeight, 0.0, world)), kLatLimit);
    area.Bounds.South
        = std::max(TileYToLatDec(view.Zoom, std::clamp(view.YTile + halfHeight, 0.0, world)), -kLatLimit);
    return area;
}

qint64 TilesOfArea(const TMbTilesExportArea& area)
{
    qint64 total = 0;
    for (int zoom = area.MinZoom; zoom <= area.MaxZoom; ++zoom)
        total += SpanAt(area.Bounds, zoom).Count();
    return total;
}

TMbTilesExportResult ExportMbTiles(TTileCache& cache, const QString& urlTemplate,
    const TMbTilesExportArea& area, const QString& path, const TMbTilesExportProgress& progress)
{
    TMbTilesExportResult result;
    TMbTilesWriter writer;
    result.Error = writer.Create(path,
        { QFileInfo(path).completeBaseName(), FormatOf(urlTemplate), area.Bounds, area.MinZoom,
            area.MaxZoom });
    // On a create error no tile is visited and the counts stay 0.
    if (!result.Error.isEmpty())
        return result;
    const QString host = TileUrlHost(urlTemplate);
    const QString extension = TileUrlExtension(urlTemplate);
    const qint64 total = TilesOfArea(area);
    qint64 done = 0;
    for (int zoom = area.MinZoom; zoom <= area.MaxZoom; ++zoom) {
        const TTileSpan span = SpanAt(area.Bounds, zoom);
        for (int x = span.XFrom; x <= span.XTo; ++x) {
            for (int y = span.YFrom; y <= span.YTo; ++y) {
                const TCachedTile tile = cache.Find({ host, extension, zoom, x, y }, -1);
                if (tile.Found) {
                    result.Error = writer.Add(zoom, x, y, tile.Bytes);
                    if (!result.Error.isEmpty())
                        return result;
                    ++result.Written;
                } else {
                    ++result.Missing;
                }
                // Called for found and missing tiles alike; a false return stops before Finish.
                if (progress && !progress(++done, total)) {
                    result.Cancelled = true;
                    return result;
                }
            }
        }
    }
    result.Error = writer.Finish();
    return result;
}
