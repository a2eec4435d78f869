/*
 * Serves map tiles for TileNow from three layers in turn: the decoded-tile memory cache keyed by
 * tile URL, the tile database, and the download thread. Answers come back through Downloaded,
 * which stores the bytes in the database for every view. It decodes and keeps them only for the
 * view NewView numbered last, then reports each through TileReady. Offline misses are drawn by
 * Placeholder and kept in a second memory cache keyed by background colour and label.
 */
#include "map/TServerTileSource.h"

#include "core/Geodesy.h"
#include "map/MapFont.h"
#include "map/TileImage.h"
#include "map/TileUrl.h"

#include <QPainter>

namespace {

// FDecoded counts its cost in KB, so this is 96 MB; a 256 x 256 ARGB32 tile costs 256 KB, which
// leaves room for 384 tiles.
constexpr int kDecodedTilesKb = 96 * 1024;
// Enough for the tiles of two full-HD views.
constexpr int kKeptPlaceholders = 100;

// Only host and extension come from the URL, so templates on one host with one extension share
// their cache rows.
TTileKey KeyOf(const QString& url, const TTileDef& tile)
{
    return { TileUrlHost(url), TileUrlExtension(url), tile.Zoom, tile.XTile, tile.YTile };
}

} // namespace

TServerTileSource::TServerTileSource(const QString& dbUser, const QString& dbPassword, QObject* parent)
    : QObject(parent)
    , FDownloads(new TGetTileThread(this))
    , FCache(dbUser, dbPassword)
    , FDecoded(kDecodedTilesKb)
    , FPlaceholders(kKeptPlaceholders)
{
    connect(FDownloads, &TGetTileThread::TileDownloaded, this, &TServerTileSource::Downloaded);
}

TServerTileSource::~TServerTileSource()
{
    // Abort downloads first: the thread never waits for its owner.
    FDownloads->Stop();
}

QString TServerTileSource::OpenCache(const QString& path)
{
    return FCache.Open(path);
}

void TServerTileSource::SetCacheDayTimeout(int days)
{
    // Anything below -1 counts as -1, which means never expire.
    FCacheTimeOut = std::max(days, -1);
    if (FCacheTimeOut != -1) {
        FCache.ClearExpired(FCacheTimeOut);
        // Decoded tiles were judged fresh under the old limit, so they are dropped and looked up
        // in the database again.
        FDecoded.clear();
    }
}

void TServerTileSource::SetupProxy(const THttpProxy& proxy)
{
    FDownloads->SetupProxy(proxy);
}

quint64 TServerTileSource::NewView()
{
    FDownloads->EmptyRequestQueue();
    // Downloaded decodes only answers whose View equals this number; answers of older views are
    // still stored.
    return ++FView;
}

void TServerTileSource::KeepDecoded(const QString& url, const QImage& image)
{
    if (!image.isNull())
        FDecoded.insert(url, new QImage(image), int(image.sizeInBytes() / 1024));
}

QImage TServerTileSource::TileNow(const TTileDef& tile)
{
    // A tile decoded before skips both the database and the decoder.
    if (const QImage* decoded = FDecoded.object(tile.TileUrl))
        return *decoded;
    QImage shown;
    if (UseCache) {
        const TCachedTile cached = FCache.Find(KeyOf(UrlTemplate, tile), FCacheTimeOut);
        if (cached.Found) {
            shown = DecodeTile(cached.Bytes);
            // Only a fresh tile is kept in memory; an expired one goes back to the database next
            // time, so the downloaded copy replaces it.
            if (cached.Fresh) {
                KeepDecoded(tile.TileUrl, shown);
                return shown;
            }
            // Expired: shown until the download replaces it.
        }
    }
    if (WorkOffline)
        return shown.isNull() ? Placeholder(tile) : shown;
    FDownloads->AddTileForDownload(tile);
    // This is null when nothing was cached; the picture arrives later through TileReady.
    return shown;
}

QImage TServerTileSource::Placeholder(const TTileDef& tile)
{
    const QString text = TileLabel(tile.XTile, tile.YTile, tile.Zoom);
    // The colour is part of the key, so a changed Background draws new placeholders instead of
    // reusing ones in the old colour.
    const QString key = QString::number(Background.rgba()) + u' ' + text;
    if (const QImage* kept = FPlaceholders.object(key))
        return *kept;
    QImage image(kTileSize, kTileSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Background);
    if (!text.isEmpty()) {
        QPainter painter(&image);
        painter.setFont(MapFont(true));
        painter.setPen(Qt::red);
        const QSize extent = painter.fontMetrics().size(Qt::TextSingleLine, text);
        // The label is centred, but clamped at 0 so a label wider than the tile starts at its left
        // edge.
        const int left = std::max(0, (kTileSize - extent.width()) / 2);
        const int top = std::max(0, (kTileSize - extent.height()) / 2);
        painter.drawText(QRect(left, top, extent.width(), extent.height()), Qt::TextSingleLine, text);
    }
    // Each placeholder is inserted at the default cost of 1, so at most kKeptPlaceholders images
    // are kept.
    FPlaceholders.insert(key, new QImage(image));
    return image;
}

void TServerTileSource::Downloaded(const TTile& tile)
{
    const TTileDef& request = tile.Request;
    QString storeError;
    // The tile is stored whenever the cache is open, even for a superseded view; storeError stays
    // empty when the cache is closed.
    if (FCache.IsOpen())
        storeError
            = FCache.Store(KeyOf(request.TileUrl, request), tile.TileBytes, QDateTime::currentDateTime());
    QImage picture;
    // A tile of an older view would not be drawn, so it is not decoded.
    if (request.View == FView) {
        picture = DecodeTile(tile.TileBytes);
        KeepDecoded(request.TileUrl, picture);
    }
    emit TileReady(request, picture, storeError);
}
