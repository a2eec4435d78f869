/*
 * Serves tiles from the opened MBTiles files in list order and keeps decoded images in a cache
 * bounded by their total size. Open replaces every source and empties the cache, collecting one
 * message per file that fails. Tile asks each source in turn, and TileNow adds decoding and
 * caching on top of Tile.
 */
#include "map/TOfflineMaps.h"

#include "core/Translation.h"
#include "map/TileImage.h"

#include <QDir>

namespace {
// The cache's cost limit in kilobytes, which is 96 MB of decoded images; each entry costs its own
// size in KB.
constexpr int kDecodedTilesKb = 96 * 1024;
}

TOfflineMaps::TOfflineMaps()
    : FDecoded(kDecodedTilesKb)
{
}

QStringList TOfflineMaps::Open(const QStringList& paths)
{
    FSources.clear();
    FDecoded.clear();
    QStringList refusals;
    for (const QString& path : paths) {
        TMbTilesFault fault = TMbTilesFault::None;
        if (auto source = TMbTilesSource::Open(path, fault))
            FSources.push_back(std::move(source));
        else
            refusals << OfflineMapRefusal(path, fault);
    }
    return refusals;
}

QByteArray TOfflineMaps::Tile(int zoom, int x, int y) const
{
    for (const auto& source : FSources) {
        QByteArray bytes = source->Tile(zoom, x, y);
        if (!bytes.isEmpty())
            return bytes;
    }
    return {};
}

QImage TOfflineMaps::TileNow(const TTileDef& tile)
{
    const QString key = QStringLiteral("%1/%2/%3").arg(tile.Zoom).arg(tile.XTile).arg(tile.YTile);
    if (const QImage* decoded = FDecoded.object(key))
        return *decoded;
    const QImage image = DecodeTile(Tile(tile.Zoom, tile.XTile, tile.YTile));
    // Only images that decoded are cached, so a tile no file holds is looked up in the files again
    // each time; the cache takes ownership of the copy.
    if (!image.isNull())
        FDecoded.insert(key, new QImage(image), int(image.sizeInBytes() / 1024));
    return image;
}

QString OfflineMapRefusal(const QString& path, TMbTilesFault fault)
{
    return TrFormat(QString::fromUtf8("Offline mapu \"%s\" nelze použít: %s."),
        { QDir::toNativeSeparators(path), MbTilesFaultText(fault) });
}
