/*
 * Takes and gives back a latch file in the main folder that can only be created when absent, so
 * there is one holder at a time. Acquire retries with short sleeps and removes a latch whose last
 * change is over a minute old. Release deletes the file only while it is held, and the destructor
 * releases.
 */
#include "database/TMainFolderLatch.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

constexpr int kBrokenAfterSeconds = 60;
constexpr int kAttempts = 20;
constexpr int kWaitMs = 100;

} // namespace

TMainFolderLatch::TMainFolderLatch(const QString& mainFolder)
    : FPath(mainFolder + FileName())
{
}

TMainFolderLatch::~TMainFolderLatch()
{
    Release();
}

bool TMainFolderLatch::TryCreate()
{
    QFile file(FPath);
    // NewOnly fails when the file already exists, which is what keeps creation exclusive.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    file.write(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toUtf8());
    file.close();
    return true;
}

bool TMainFolderLatch::Acquire()
{
    // Another station holds it only for a moment: wait a little.
    for (int attempt = 0; attempt < kAttempts && !FHeld; ++attempt) {
        FHeld = TryCreate();
        if (FHeld)
            break;
        const QFileInfo existing(FPath);
        // After a stale latch is removed, the next attempt follows at once, without sleeping.
        if (existing.exists() && existing.lastModified().secsTo(QDateTime::currentDateTime()) > kBrokenAfterSeconds)
            QFile::remove(FPath);
        else
            QThread::msleep(kWaitMs);
    }
    return FHeld;
}

void TMainFolderLatch::Release()
{
    if (FHeld)
        QFile::remove(FPath);
    FHeld = false;
}
