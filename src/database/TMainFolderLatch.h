#pragma once

#include <QString>

// Keeps other stations out of the few steps in which one station reads the
// main folder's "db-info.ini" and writes it back (taking or releasing the
// lock): a small file "db-info.lck" made with exclusive creation, so two
// stations can never both find the lock free. A latch older than a minute
// belongs to a station that died in those steps and is broken.
class TMainFolderLatch
{
public:
    explicit TMainFolderLatch(const QString& mainFolder);
    ~TMainFolderLatch();
    TMainFolderLatch(const TMainFolderLatch&) = delete;
    TMainFolderLatch& operator=(const TMainFolderLatch&) = delete;

    // True when this station holds the latch now.
    bool Acquire();
    void Release();

    static QString FileName() { return QStringLiteral("db-info.lck"); }

private:
    bool TryCreate();

    QString FPath;
    bool FHeld = false;
};
