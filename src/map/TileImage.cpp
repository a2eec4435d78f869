/*
 * Decodes server tile bytes into tile-sized premultiplied ARGB pictures, refusing oversized ones
 * by their header size before decoding. It also builds the label text of a placeholder tile.
 */
#include "map/TileImage.h"

#include "core/Geodesy.h"

#include <QBuffer>
#include <QImageReader>

namespace {
// Four tiles a side; a larger picture is refused.
constexpr int kMaxTileSide = 4 * kTileSize;
}

QImage DecodeTile(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // The size is read from the header without decoding, so a huge picture is refused before its
    // pixels are allocated.
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > kMaxTileSide || size.height() > kMaxTileSide)
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.size() != QSize(kTileSize, kTileSize))
        image = image.scaled(kTileSize, kTileSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QString TileLabel(int x, int y, int zoom)
{
    const int maxIndex = MaxTileIndex(zoom);
    // Out-of-range indices, or a zoom for which MaxTileIndex gives kUndefinedInt, give no label.
    if (maxIndex == kUndefinedInt || x < 0 || y < 0 || x > maxIndex || y > maxIndex)
        return {};
    return QStringLiteral("x=%1, y=%2, zoom=%3").arg(x).arg(y).arg(zoom);
}
