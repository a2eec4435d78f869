#include "map/TOfflineMaps.h"

#include "core/Translation.h"

#include <QDir>

QStringList TOfflineMaps::Open(const QStringList& paths)
{
    FSources.clear();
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

QString OfflineMapRefusal(const QString& path, TMbTilesFault fault)
{
    return TrFormat(QString::fromUtf8("Offline mapu \"%s\" nelze použít: %s."),
        { QDir::toNativeSeparators(path), MbTilesFaultText(fault) });
}
