#pragma once

#include "map/TGetTileThread.h"

#include <QImage>

// Where the map's tiles come from: the tile server behind the tile cache
// (TServerTileSource) or the offline maps (TOfflineMaps). Asked for a tile
// of the view being drawn, a source answers at once with the picture it
// holds now (a cached tile, a stand-in) or with none; a source that
// downloads delivers the tile later by a signal of its own.
class ITileSource
{
public:
    virtual ~ITileSource() = default;
    // The picture to draw now; a null image when there is none now.
    virtual QImage TileNow(const TTileDef& tile) = 0;
};
