/*
 * The worker thread waits on FWake until AddTileForDownload queues a request or Stop ends it. It
 * takes the requests in order and fetches each with its own THttpFetcher. It copies the proxy
 * under the lock before each download, so SetupProxy applies from the next request. Successful
 * tiles are posted to the object's thread.
 */
#include "map/TGetTileThread.h"

TGetTileThread::TGetTileThread(QObject* parent)
    : QObject(parent)
{
    // The flag is set before the thread exists, so Working is already true when the constructor
    // returns.
    FWorking = true;
    FThread = std::thread(&TGetTileThread::Run, this);
}

TGetTileThread::~TGetTileThread()
{
    Stop();
}

void TGetTileThread::SetupProxy(const THttpProxy& proxy)
{
    const std::lock_guard lock(FCS);
    FProxy = proxy;
}

void TGetTileThread::AddTileForDownload(const TTileDef& tile)
{
    {
        const std::lock_guard lock(FCS);
        FTileArray.push_back(tile);
    }
    FWake.notify_one();
}

void TGetTileThread::EmptyRequestQueue()
{
    const std::lock_guard lock(FCS);
    FTileArray.clear();
}

int TGetTileThread::PendingCount() const
{
    const std::lock_guard lock(FCS);
    return int(FTileArray.size());
}

bool TGetTileThread::Working() const
{
    return FWorking;
}

void TGetTileThread::Stop()
{
    {
        const std::lock_guard lock(FCS);
        FTerminated = true;
        FTileArray.clear();
    }
    // The fetcher's progress callback reads this flag, so the transfer in progress ends early
    // instead of waiting out its time-out.
    FAbort = true;
    FWake.notify_one();
    if (FThread.joinable())
        FThread.join();
}

void TGetTileThread::Run()
{
    THttpFetcher fetcher;
    for (;;) {
        TTileDef request;
        {
            std::unique_lock lock(FCS);
            // The predicate covers spurious wake-ups. Termination is tested first, so requests
            // still queued are abandoned.
            FWake.wait(lock, [this] { return FTerminated || !FTileArray.empty(); });
            if (FTerminated)
                break;
            request = FTileArray.front();
            FTileArray.pop_front();
            fetcher.SetProxy(FProxy);
        }
        // A request without a URL is dropped without a download.
        if (request.TileUrl.isEmpty())
            continue;
        THttpReply reply = fetcher.Get(request.TileUrl, &FAbort);
        // A transport error or any status other than 200 drops the tile without notice.
        if (!reply.Ok())
            continue;
        TTile tile { request, std::move(reply.Body) };
        // Queued: runs in the UI thread later, and not at all once this object is gone.
        QMetaObject::invokeMethod(
            this, [this, tile = std::move(tile)] { emit TileDownloaded(tile); }, Qt::QueuedConnection);
    }
    FWorking = false;
}
