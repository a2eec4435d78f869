#pragma once

#include "map/ITileSource.h"
#include "map/TMbTilesSource.h"

#include <QCache>

#include <QStringList>

#include <memory>
#include <vector>

// The offline maps chosen in the map settings: MBTiles files in the user's
// order (a city at a close zoom before its region at a far one); the first
// file that holds a tile gives it. While any file is in use the map takes
// its tiles from the files only: nothing is downloaded and the tile cache
// is not written, and a tile no file holds stays blank.
class TOfflineMaps : public ITileSource
{
public:
    TOfflineMaps();

    // Opens the files; returns one message per refused file (translated).
    // The map goes without a refused file, and without any usable file it
    // takes its tiles from the configured tile server again.
    QStringList Open(const QStringList& paths);
    bool Empty() const { return FSources.empty(); }
    // The bytes of the tile from the first file that holds it; empty when none does.
    QByteArray Tile(int zoom, int x, int y) const;
    // The decoded tile; decoded tiles seen before are kept in memory.
    QImage TileNow(const TTileDef& tile) override;

private:
    std::vector<std::unique_ptr<TMbTilesSource>> FSources;
    QCache<QString, QImage> FDecoded;
};

// The message for a file that cannot serve as an offline map.
QString OfflineMapRefusal(const QString& path, TMbTilesFault fault);
