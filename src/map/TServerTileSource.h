#pragma once

#include "map/ITileSource.h"
#include "map/TGetTileThread.h"
#include "map/TTileCache.h"

#include <QCache>
#include <QColor>
#include <QObject>

// The tile server of the URL template behind the tile cache. A tile the
// cache holds fresh is there at once (decoded tiles seen before are kept in
// memory, so a redraw skips the database and the decoder); an expired one
// is shown and fetched again; a missing one is queued for the download
// thread, or stands in as a labelled placeholder while working offline.
// Every downloaded tile is stored in the cache, whatever the view does
// meanwhile: the bytes cost a download.
class TServerTileSource : public QObject, public ITileSource
{
    Q_OBJECT

public:
    // The cache database login (settings dbuser / dbpassword).
    TServerTileSource(const QString& dbUser, const QString& dbPassword, QObject* parent = nullptr);
    // Aborts the download in progress and stops the thread.
    ~TServerTileSource() override;

    // Returns the error text, empty when the cache is ready.
    QString OpenCache(const QString& path);
    QString CachePath() const { return FCache.Path(); }
    bool CacheOpen() const { return FCache.IsOpen(); }
    // Age limit in days, -1 = never expire; any other value deletes the
    // expired tiles at once.
    void SetCacheDayTimeout(int days);
    int CacheDayTimeout() const { return FCacheTimeOut; }
    void SetupProxy(const THttpProxy& proxy);

    // Look tiles up in the cache first.
    bool UseCache = false;
    // Never download: a tile the cache lacks stands in as a placeholder.
    bool WorkOffline = false;
    QString UrlTemplate;
    // The colour behind a placeholder's label.
    QColor Background = Qt::white;

    // A new view is being drawn: the requests of the one before are
    // dropped. Returns the view's number for its tile requests.
    quint64 NewView();
    int PendingCount() const { return FDownloads->PendingCount(); }

    QImage TileNow(const TTileDef& tile) override;

signals:
    // A downloaded tile was stored (storeError says why not, when it was
    // not); picture is the decoded tile when it belongs to the current view
    // and decodes, else null.
    void TileReady(const TTileDef& tile, const QImage& picture, const QString& storeError);

private:
    void Downloaded(const TTile& tile);
    // The background with the tile's label, for a tile offline and not cached.
    QImage Placeholder(const TTileDef& tile);
    void KeepDecoded(const QString& url, const QImage& image);

    TGetTileThread* FDownloads;
    TTileCache FCache;
    QCache<QString, QImage> FDecoded;
    // Writing a label costs more than copying the tile: the placeholders of
    // the last views are kept, each drawn once.
    QCache<QString, QImage> FPlaceholders;
    int FCacheTimeOut = -1;
    quint64 FView = 0;
};
