/*
 * Downloads the map tiles of a defined area into the tile cache on a worker thread of its own.
 * Callers set the database path and proxy and define a rectangle, or a list of points with a
 * radius, over a zoom range; StartDownload then queues that job and wakes the thread. Run copies
 * the job under FCS. RunJob merges each zoom's tiles into distinct column intervals, skips those
 * already stored, and fetches and stores the rest. Progress and JobFailed are sent through queued
 * calls to the object's own thread. FCS guards the fields the two threads share; FStop is also
 * read by the loops while a job runs.
 */
#include "map/TCachingThread.h"

#include "map/DurationText.h"
#include "core/Geodesy.h"
#include "map/TTileCache.h"
#include "map/TileUrl.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The least time between two progress reports; the final report ignores it.
constexpr qint64 kProgressIntervalMs = 100;

// Inclusive tile index ranges; the loops run from X1 to X2 and from Y1 to Y2 with <=.
struct TTileRange
{
    int X1;
    int X2;
    int Y1;
    int Y2;
};

using TRows = std::vector<std::pair<int, int>>; // closed y intervals of one column
using TZoomColumns = QMap<int, TRows>; // by x

TTileRange RangeOf(int zoom, double left, double right, double top, double bottom)
{
    // Fractional tile coordinates are cut to the tile that holds them; the top latitude gives the
    // smaller Y, as Y grows southward.
    return { int(LonDecToTileX(zoom, left)), int(LonDecToTileX(zoom, right)), int(LatDecToTileY(zoom, top)),
        int(LatDecToTileY(zoom, bottom)) };
}

// The areas of a job, one list per zoom.
std::vector<TTileRange> RangesAt(const TCachingJob& job, int zoom)
{
    std::vector<TTileRange> ranges;
    if (job.Type == ctRectange) {
        ranges.push_back(RangeOf(zoom, job.DecLonLeft, job.DecLonRight, job.DecLatTop, job.DecLatBottom));
        return ranges;
    }
    for (const TDecLonLatPosition& point : job.Points) {
        if (!IsValidLonDec(point.LonDec) || !IsValidLatDec(point.LatDec))
            continue;
        // Each valid point spans its radius east and west at its own latitude, and north and
        // south.
        ranges.push_back(RangeOf(zoom, ShiftLonDecByMeters(-job.MeterRadius, point.LonDec, point.LatDec),
            ShiftLonDecByMeters(job.MeterRadius, point.LonDec, point.LatDec),
            ShiftLatDecByMeters(job.MeterRadius, point.LatDec),
            ShiftLatDecByMeters(-job.MeterRadius, point.LatDec)));
    }
    return ranges;
}

// Merges the areas of one zoom into distinct tiles, column by column.
TZoomColumns ColumnsAt(const TCachingJob& job, int zoom)
{
    TZoomColumns columns;
    for (const TTileRange& range : RangesAt(job, zoom))
        for (int x = range.X1; x <= range.X2; ++x)
            columns[x].push_back({ range.Y1, range.Y2 });
    // Example: rows [3,5], [4,7], [6,8] and [10,12] merge into [3,8] and [10,12]; the +1 also
    // joins rows that only touch.
    for (TRows& rows : columns) {
        std::sort(rows.begin(), rows.end());
        TRows merged;
        for (const auto& row : rows) {
            if (!merged.empty() && row.first <= merged.back().second + 1)
                merged.back().second = std::max(merged.back().second, row.second);
            else
                merged.push_back(row);
        }
        rows = std::move(merged);
    }
    return columns;
}

QString CoordinateText(double value)
{
    return QString::number(value, 'f', 6);
}

QString ZoomError(int zoomStart, int zoomStop)
{
    // The first invalid zoom is reported, start before stop.
    for (int zoom : { zoomStart, zoomStop })
        if (!IsValidZoom(zoom))
            return QStringLiteral("Wrong zoom value \"%1\"!").arg(zoom);
    return {};
}

} // namespace

TCachingThread::TCachingThread(const QString& dbUser, const QString& dbPassword, QObject* parent)
    : QObject(parent)
    , FDbUser(dbUser)
    , FDbPassword(dbPassword)
{
    // Started in the body, after every member initialiser, since Run reads the members at once.
    FThread = std::thread(&TCachingThread::Run, this);
}

// Setting terminated and clearing the queue under the lock ends Run's wait and makes it break;
// FStop ends a job already in RunJob, and join then waits for the thread.
TCachingThread::~TCachingThread()
{
    {
        const std::lock_guard lock(FCS);
        FTerminated = true;
        FJobQueued = false;
    }
    FStop = true;
    FWake.notify_one();
    FThread.join();
}

void TCachingThread::SetupProxy(const THttpProxy& proxy)
{
    const std::lock_guard lock(FCS);
    FProxy = proxy;
}

void TCachingThread::SetDbFilePath(const QString& path)
{
    const std::lock_guard lock(FCS);
    FDbFilePath = path;
}

QString TCachingThread::DbFilePath() const
{
    const std::lock_guard lock(FCS);
    return FDbFilePath;
}

QString TCachingThread::LastError() const
{
    const std::lock_guard lock(FCS);
    return FLastError;
}

bool TCachingThread::Downloading() const
{
    const std::lock_guard lock(FCS);
    return BusyLocked();
}

void TCachingThread::SetError(const QString& text)
{
    const std::lock_guard lock(FCS);
    FLastError = text;
}

bool TCachingThread::RefuseWhileDownloading()
{
    // Refuses only while a job is queued or running without a stop; only then is the error text
    // set.
    if (!Downloading())
        return false;
    SetError(QStringLiteral("Can not to change \"MapUrl\" value - downloading is runnig!"));
    return true;
}

bool TCachingThread::Define(const QString& error, const TCachingJob& job)
{
    const std::lock_guard lock(FCS);
    FLastError = error;
    // On an error the stored job is reset to an empty one, so an earlier good definition does not
    // survive a failed one.
    FDefined = error.isEmpty() ? job : TCachingJob {};
    return error.isEmpty();
}

bool TCachingThread::DefineRectangleForDownload(double decLonLeft, double decLonRight, double decLatTop,
    double decLatBottom, int zoomStart, int zoomStop, const QString& mapUrl)
{
    if (RefuseWhileDownloading())
        return false;
    QString error = ZoomError(zoomStart, zoomStop);
    if (!error.isEmpty())
        return Define(error, {});
    // Only the first bad coordinate is reported; StartDownload checks the left/right and
    // top/bottom order later.
    if (!IsValidLonDec(decLonLeft))
        error = QStringLiteral("Wrong LeftLongitude value \"%1\"!").arg(CoordinateText(decLonLeft));
    else if (!IsValidLonDec(decLonRight))
        error = QStringLiteral("Wrong RightLongitude value \"%1\"!").arg(CoordinateText(decLonRight));
    else if (!IsValidLatDec(decLatTop))
        error = QStringLiteral("Wrong TopLatitude value \"%1\"!").arg(CoordinateText(decLatTop));
    else if (!IsValidLatDec(decLatBottom))
        error = QStringLiteral("Wrong BottomLatitude value \"%1\"!").arg(CoordinateText(decLatBottom));
    return Define(error,
        { ctRectange, decLonLeft, decLonRight, decLatTop, decLatBottom, {}, zoomStart, zoomStop, 100,
            mapUrl });
}

bool TCachingThread::DefineLonLatDecPointsForDownload(const QList<TDecLonLatPosition>& points, int zoomStart,
    int zoomStop, int meterRadius, const QString& mapUrl)
{
    if (RefuseWhileDownloading())
        return false;
    QString error = ZoomError(zoomStart, zoomStop);
    // The points themselves are not checked here: invalid ones are skipped at each zoom, and
    // StartDownload refuses an empty list.
    if (error.isEmpty() && meterRadius <= 0)
        error = QStringLiteral("\"MeterRadius\" must be higher than 0!");
    return Define(error, { ctPoints, 0, 0, 0, 0, points, zoomStart, zoomStop, meterRadius, mapUrl });
}

qint64 TCachingThread::DefinedTileVisits() const
{
    // The job is copied under the lock and counted outside it.
    TCachingJob job;
    {
        const std::lock_guard lock(FCS);
        job = FDefined;
    }
    qint64 visits = 0;
    if (job.Type == ctUndefined)
        return visits;
    for (int zoom = job.StartZoom; zoom <= job.StopZoom; ++zoom)
        for (const TTileRange& range : RangesAt(job, zoom))
            visits += qint64(range.X2 - range.X1 + 1) * qint64(range.Y2 - range.Y1 + 1);
    return visits;
}

bool TCachingThread::FailLocked(const QString& text)
{
    // Callers hold FCS.
    FLastError = text;
    return false;
}

bool TCachingThread::BusyLocked() const
{
    // A job that was told to stop no longer counts as busy, so a new one can be queued while
    // RunJob winds down; Run takes it once RunJob returns.
    return FJobQueued || (FRunning && !FStop);
}

bool TCachingThread::StartDownload()
{
    const std::lock_guard lock(FCS);
    if (FDbFilePath.isEmpty())
        return FailLocked(QStringLiteral("Connection to database is not established."));
    if (BusyLocked())
        return FailLocked(QStringLiteral("Downloading is running!"));
    const TCachingJob& job = FDefined;
    // Needs a job type, a URL, a non-empty zoom range and, for points, at least one point.
    const bool defined = job.Type != ctUndefined && !job.MapUrl.isEmpty() && job.StopZoom >= job.StartZoom
        && (job.Type == ctRectange || !job.Points.isEmpty());
    if (!defined)
        return FailLocked(QStringLiteral("Some of the downloads parameters are undefined!"));
    // A rectangle's left must not lie east of its right, nor its top south of its bottom.
    if (job.Type == ctRectange && (job.DecLonLeft > job.DecLonRight || job.DecLatTop < job.DecLatBottom))
        return FailLocked(
            QStringLiteral("LeftTop coordinates must be \"lower\" then RightBottom coordinates!"));
    FLastError.clear();
    FJobQueued = true;
    FWake.notify_one();
    return true;
}

bool TCachingThread::StopDownload()
{
    const std::lock_guard lock(FCS);
    if (FDbFilePath.isEmpty())
        return FailLocked(QStringLiteral("Connection to database is not established."));
    if (!BusyLocked())
        return FailLocked(QStringLiteral("Downloading is not running."));
    // Drops a job not yet taken and stops the one RunJob is running.
    FJobQueued = false;
    FStop = true;
    return true;
}

void TCachingThread::Report(const TProgressInfo& progress)
{
    // The copy of progress goes to the object's thread, so Progress is emitted there and not on
    // the worker.
    QMetaObject::invokeMethod(
        this, [this, progress] { emit Progress(progress); }, Qt::QueuedConnection);
}

void TCachingThread::Run()
{
    for (;;) {
        TCachingJob job;
        {
            std::unique_lock lock(FCS);
            // The predicate guards against spurious wake-ups and against a notify sent before the
            // thread began to wait.
            FWake.wait(lock, [this] { return FTerminated || FJobQueued; });
            if (FTerminated)
                break;
            // The job is copied so that a later definition cannot change the one running; FStop is
            // reset so that an old stop does not end it.
            job = FDefined;
            FJobQueued = false;
            FRunning = true;
            FStop = false;
        }
        const QString failure = RunJob(job);
        {
            const std::lock_guard lock(FCS);
            FRunning = false;
        }
        // Told once the thread is idle, so that a new job may start at once.
        if (!failure.isEmpty())
            QMetaObject::invokeMethod(
                this, [this, failure] { emit JobFailed(failure); }, Qt::QueuedConnection);
    }
}

QString TCachingThread::RunJob(const TCachingJob& job)
{
    QString dbPath;
    THttpFetcher fetcher;
    {
        const std::lock_guard lock(FCS);
        dbPath = FDbFilePath;
        // The path and proxy are read once per job, and the cache is opened here, on the worker
        // thread, for each job.
        fetcher.SetProxy(FProxy);
    }
    TTileCache cache(FDbUser, FDbPassword);
    const QString opened = cache.Open(dbPath);
    if (!opened.isEmpty()) {
        SetError(opened);
        return opened;
    }
    std::vector<TZoomColumns> zooms;
    qint64 total = 0;
    // All zooms are merged first so that the total is known before the first report.
    for (int zoom = job.StartZoom; zoom <= job.StopZoom; ++zoom) {
        zooms.push_back(ColumnsAt(job, zoom));
        for (const TRows& rows : zooms.back())
            for (const auto& row : rows)
                total += row.second - row.first + 1;
    }
    const QString host = TileUrlHost(job.MapUrl);
    const QString extension = TileUrlExtension(job.MapUrl);
    QElapsedTimer elapsed;
    elapsed.start();
    // Starting one interval back lets the first report pass at once.
    qint64 lastReport = -kProgressIntervalMs;
    qint64 done = 0;
    TProgressInfo progress;
    progress.CntAllTiles = total;
    const auto report = [&](bool force) {
        if (!force && elapsed.elapsed() - lastReport < kProgressIntervalMs)
            return;
        lastReport = elapsed.elapsed();
        progress.CntDwnTiles = done;
        // Example: 250 of 1000 tiles gives 25%; after 20 s, the 750 tiles left are estimated at 60
        // s, passed to DurationToText as a fraction of a day.
        progress.ProgressProc = total > 0 ? int(done * 100 / total) : 100;
        const double secondsLeft
            = done > 0 ? elapsed.elapsed() / 1000.0 / double(done) * double(total - done) : -1;
        progress.RemainTime = done > 0 ? DurationToText(secondsLeft / 86400) : QString();
        Report(progress);
        // Each image goes out with at most one report.
        progress.ImgStream.clear();
    };
    for (size_t z = 0; z < zooms.size() && !FStop; ++z) {
        const int zoom = job.StartZoom + int(z);
        for (auto column = zooms[z].cbegin(); column != zooms[z].cend() && !FStop; ++column) {
            const int x = column.key();
            for (const auto& row : column.value()) {
                // One lookup per interval gives the rows already stored; only the others are
                // fetched.
                const QSet<int> stored
                    = cache.StoredInColumn({ host, extension, zoom, x, 0 }, row.first, row.second);
                for (int y = row.first; y <= row.second && !FStop; ++y) {
                    progress.LastTileUrl = TileUrlFor(job.MapUrl, x, y, zoom);
                    if (!stored.contains(y)) {
                        const THttpReply reply = fetcher.Get(progress.LastTileUrl, &FStop);
                        if (reply.Ok()) {
                            const QString failure = cache.Store(
                                { host, extension, zoom, x, y }, reply.Body, QDateTime::currentDateTime());
                            // A failed store is recorded as the last error, and the download goes
                            // on.
                            if (!failure.isEmpty())
                                SetError(failure);
                            progress.ImgStream = reply.Body;
                        } else if (!FStop) {
                            SetError(
                                QStringLiteral("Error downloading file \"%1\"").arg(progress.LastTileUrl));
                        }
                    }
                    // Stored, fetched and failed tiles all count, so done reaches total when
                    // nothing stops the job.
                    ++done;
                    report(false);
                }
            }
        }
    }
    report(true);
    // Returns empty even after a stop or tile errors; only a cache that does not open leads to
    // JobFailed.
    return {};
}
