// Any bytes as an MBTiles file, as another program may have left it. The
// reader refuses what it cannot use with a fault and never crashes; a file
// it takes keeps its zooms within the map's and serves tiles at any address.
#include "FuzzCheck.h"

#include "core/Geodesy.h"
#include "map/TMbTilesSource.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("input.mbtiles"));
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(FuzzBytes(data, size));
    }
    TMbTilesFault fault = TMbTilesFault::None;
    const auto source = TMbTilesSource::Open(path, fault);
    FUZZ_CHECK((source != nullptr) == (fault == TMbTilesFault::None));
    if (!source) {
        FUZZ_CHECK(!MbTilesFaultText(fault).isEmpty());
        return 0;
    }
    FUZZ_CHECK(IsValidZoom(source->MinZoom()) && IsValidZoom(source->MaxZoom()));
    for (int zoom : { 0, source->MinZoom(), source->MaxZoom(), kMaxZoom })
        for (int x : { 0, 1, MaxTileIndex(zoom) })
            source->Tile(zoom, x, x);
    source->Tile(-1, 0, 0);
    source->Tile(3, -5, 1 << 20);
    return 0;
}
