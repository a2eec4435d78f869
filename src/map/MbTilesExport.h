#pragma once

#include "map/MapViewport.h"
#include "map/TMbTilesSource.h"

#include <QString>

#include <functional>

class TTileCache;

// A part of the world and the zooms to export.
struct TMbTilesExportArea
{
    TMbTilesBounds Bounds;
    int MinZoom = 0;
    int MaxZoom = 0;
};

// The area the view shows (what lies outside the world left out) at the zooms.
TMbTilesExportArea AreaOnScreen(const TMapViewport& view, int minZoom, int maxZoom);

// Tiles of the area over all its zooms.
qint64 TilesOfArea(const TMbTilesExportArea& area);

struct TMbTilesExportResult
{
    qint64 Written = 0;
    // Tiles of the area that the cache does not hold.
    qint64 Missing = 0;
    bool Cancelled = false;
    // Empty on success.
    QString Error;
};

// Called after every tile with the tiles done and the total; false cancels
// the export. It runs on the caller's thread, so a dialog can keep the
// window responsive from it.
using TMbTilesExportProgress = std::function<bool(qint64 done, qint64 total)>;

// Writes every tile of the area that the tile cache holds for the tile
// server of the URL template, whatever its age, into a new MBTiles file.
// Nothing is downloaded here: the caller pre-fetches what is missing first.
// A cancelled or failed export leaves no file behind.
TMbTilesExportResult ExportMbTiles(TTileCache& cache, const QString& urlTemplate,
    const TMbTilesExportArea& area, const QString& path, const TMbTilesExportProgress& progress);
