// Tile bytes from a tile server through the image decoder. A tile is null or
// exactly one 256 x 256 picture; a picture whose header claims more than the
// decoder takes (a decompression bomb) never decodes.
#include "FuzzCheck.h"

#include "core/Geodesy.h"
#include "map/TileImage.h"

#include <QBuffer>
#include <QImageReader>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const QImage tile = DecodeTile(bytes);
    if (tile.isNull())
        return 0;
    FUZZ_CHECK(tile.size() == QSize(kTileSize, kTileSize));
    FUZZ_CHECK(tile.format() == QImage::Format_ARGB32_Premultiplied);

    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    const QSize claimed = reader.size();
    FUZZ_CHECK(claimed.isValid());
    FUZZ_CHECK(claimed.width() <= 4 * kTileSize && claimed.height() <= 4 * kTileSize);
    return 0;
}
