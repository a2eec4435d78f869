#pragma once

#include "map/THttpFetcher.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

// One download request of the map view. View is the number of the redraw
// that asked for it, so a tile that arrives after the next redraw is not
// drawn at the pixel of a view that is gone.
struct TTileDef
{
    int XTile = 0;
    int YTile = 0;
    int Zoom = 0;
    int PosXpx = 0;
    int PosYpx = 0;
    QString TileUrl;
    quint64 View = 0;
};

// A downloaded tile with the request it answers.
struct TTile
{
    TTileDef Request;
    QByteArray TileBytes;
};

// Downloads the map view's tiles one at a time in request order on a thread
// of its own and hands each finished tile to the UI thread by a queued
// signal carrying the bytes (the worker never waits for the UI thread, so
// stopping cannot deadlock). Failed downloads are not handed back.
class TGetTileThread : public QObject
{
    Q_OBJECT

public:
    explicit TGetTileThread(QObject* parent = nullptr);
    // Stops the thread.
    ~TGetTileThread() override;

    void SetupProxy(const THttpProxy& proxy);
    void AddTileForDownload(const TTileDef& tile);
    // Drops every request not yet started; a download in progress finishes.
    void EmptyRequestQueue();
    int PendingCount() const;
    // The loop runs.
    bool Working() const;
    // Aborts the download in progress and waits for the thread; idempotent.
    void Stop();

signals:
    void TileDownloaded(const TTile& tile);

private:
    void Run();

    mutable std::mutex FCS;
    std::condition_variable FWake;
    std::deque<TTileDef> FTileArray;
    THttpProxy FProxy;
    bool FTerminated = false;
    std::atomic<bool> FAbort { false };
    std::atomic<bool> FWorking { false };
    std::thread FThread;
};
