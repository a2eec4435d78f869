/*
 * Derives the occupancy grid's area and cell size in degrees from the view, and colours a cell on
 * the level scale.
 */
#include "map/OccupancyGrid.h"

#include "map/LevelColors.h"

#include <algorithm>

TOccupancyArea OccupancyArea(const TMapViewport& view)
{
    if (!view.Defined())
        return {};
    const double left = view.XTile - view.Width / 2.0 / kTileSize;
    const double top = view.YTile - view.Height / 2.0 / kTileSize;
    const double right = view.XTile + view.Width / 2.0 / kTileSize;
    const double bottom = view.YTile + view.Height / 2.0 / kTileSize;
    TOccupancyArea area;
    area.West = TileXToLonDec(view.Zoom, left);
    area.East = TileXToLonDec(view.Zoom, right);
    area.North = TileYToLatDec(view.Zoom, top);
    area.South = TileYToLatDec(view.Zoom, bottom);
    // A cell as a fraction of a tile; its longitude width is the same everywhere at one zoom.
    const double cell = double(kOccupancyCellPixels) / kTileSize;
    area.CellLon = TileXToLonDec(view.Zoom, view.XTile + cell) - TileXToLonDec(view.Zoom, view.XTile);
    // Across one view the Mercator stretch barely changes: the centre's holds.
    area.CellLat = TileYToLatDec(view.Zoom, view.YTile) - TileYToLatDec(view.Zoom, view.YTile + cell);
    return area;
}

QColor OccupancyColor(const TOccupancyCell& cell, TOccupancyMeasure measure)
{
    if (measure == TOccupancyMeasure::StrongestLevel)
        return LevelColor(cell.Strongest);
    // Devices are clamped to 1..10: 1 gives the low end, 10 or more the high end, and 5 gives 4/9
    // of the way, rounded to the nearest level.
    const double share
        = double(std::clamp(cell.Devices, 1, kOccupancyDeviceScale) - 1) / (kOccupancyDeviceScale - 1);
    return LevelColor(kLevelScaleLow + int(share * (kLevelScaleHigh - kLevelScaleLow) + 0.5));
}
