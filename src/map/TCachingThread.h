#pragma once

#include "map/THttpFetcher.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

enum TCachingType { ctUndefined, ctRectange, ctPoints };

struct TDecLonLatPosition
{
    double LonDec = 0;
    double LatDec = 0;
};

// Where a pre-fetch job stands. ProgressProc -1 = no job.
struct TProgressInfo
{
    qint64 CntDwnTiles = -1;
    qint64 CntAllTiles = -1;
    int ProgressProc = -1;
    QString LastTileUrl;
    QString RemainTime;
    // The last downloaded tile, empty when the last tiles came from the cache.
    QByteArray ImgStream;
};

// Everything one pre-fetch job needs, copied when it starts so that a new
// definition never changes a job in progress.
struct TCachingJob
{
    TCachingType Type = ctUndefined;
    double DecLonLeft = 0;
    double DecLonRight = 0;
    double DecLatTop = 0;
    double DecLatBottom = 0;
    QList<TDecLonLatPosition> Points;
    int StartZoom = 0;
    int StopZoom = 0;
    int MeterRadius = 100;
    QString MapUrl;
};

// Pre-fetches ("kešování") every tile of a rectangle or of the surroundings
// of points over a range of zooms into the tile cache, on a thread of its
// own with its own cache connection, so the map works later without a
// network. Each tile is visited once however many areas overlap; a column
// of tiles is looked up in one query; tiles already cached (whatever their
// age) are skipped. Progress goes to the UI thread about ten times a second
// and at the end. A failed download or store is noted in LastError and the
// job goes on.
class TCachingThread : public QObject
{
    Q_OBJECT

public:
    TCachingThread(const QString& dbUser, const QString& dbPassword, QObject* parent = nullptr);
    // Aborts a job and waits for the thread.
    ~TCachingThread() override;

    void SetupProxy(const THttpProxy& proxy);
    void SetDbFilePath(const QString& path);
    QString DbFilePath() const;
    QString LastError() const;
    // A job is waiting or running.
    bool Downloading() const;

    // False with the reason in LastError when a value is invalid or a job runs.
    bool DefineRectangleForDownload(double decLonLeft, double decLonRight, double decLatTop,
        double decLatBottom, int zoomStart, int zoomStop, const QString& mapUrl);
    bool DefineLonLatDecPointsForDownload(const QList<TDecLonLatPosition>& points, int zoomStart,
        int zoomStop, int meterRadius, const QString& mapUrl);
    // Tile visits of the defined job counting overlaps again: an upper bound
    // of its size, quick to compute before asking the user.
    qint64 DefinedTileVisits() const;
    bool StartDownload();
    // The job ends after the tile in progress, whose download is aborted.
    bool StopDownload();

signals:
    void Progress(const TProgressInfo& progress);
    // The job could not start its work (its own cache connection failed);
    // no progress follows. The reason is LastError as well.
    void JobFailed(const QString& error);

private:
    void Run();
    // The reason when the job could not start, else empty.
    QString RunJob(const TCachingJob& job);
    bool RefuseWhileDownloading();
    // Stores the job when there is no error; the error becomes LastError.
    bool Define(const QString& error, const TCachingJob& job);
    // Under FCS.
    bool BusyLocked() const;
    bool FailLocked(const QString& text);
    void SetError(const QString& text);
    void Report(const TProgressInfo& progress);

    mutable std::mutex FCS;
    std::condition_variable FWake;
    QString FDbUser;
    QString FDbPassword;
    QString FDbFilePath;
    THttpProxy FProxy;
    QString FLastError;
    TCachingJob FDefined;
    bool FJobQueued = false;
    bool FRunning = false;
    bool FTerminated = false;
    // Ends the running job and its download; cleared when the next job starts.
    std::atomic<bool> FStop { false };
    std::thread FThread;
};
