#pragma once

#include "database/fb/FbAttachment.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QSet>
#include <QString>

#include <memory>

class TFbStatement;
class TFbTransaction;

// A tile's identity in the cache: the host and picture extension of its
// URL (see TileUrl.h), its zoom and tile numbers.
struct TTileKey
{
    QString Host;
    QString Extension;
    int Zoom = 0;
    int X = 0;
    int Y = 0;
};

struct TCachedTile
{
    bool Found = false;
    // Younger than the age limit. An expired tile is still returned, so a
    // map without network shows it until a download replaces it.
    bool Fresh = false;
    QByteArray Bytes;
};

// The tile cache database (db/map_cache.fdb): one table of tile pictures
// with the time each was stored. Every thread that uses the cache opens its
// own TTileCache (its own connection, read-committed no-wait transactions);
// two writers of the same tile meet in UPDATE OR INSERT, and a writer that
// loses a lock conflict only loses that one store. Each store is committed
// at once, so a crash loses nothing but the tile being written. A lost
// connection (the database shut down, the engine gone) is dropped at once;
// a later use opens the same file again, at most once every
// kReopenIntervalMs, so the cache works again after an outage without
// anyone opening it anew.
class TTileCache
{
public:
    static constexpr qint64 kReopenIntervalMs = 3000;

    // Login for the embedded engine (settings dbuser / dbpassword).
    TTileCache(QString user, QString password);
    ~TTileCache();
    TTileCache(const TTileCache&) = delete;
    TTileCache& operator=(const TTileCache&) = delete;

    // Creates the file when missing (schema from "db_struct.sql" in its
    // folder when there is one, else the built-in one), then connects.
    // Returns the error text, empty when the cache is ready.
    QString Open(const QString& path);
    void Close();
    // From a successful Open until Close, also while a lost connection
    // waits to be opened again.
    bool IsOpen() const;
    QString Path() const { return FPath; }

    // A tile older than timeoutDays whole days counts as expired; -1 never
    // expires, 0 expires everything.
    TCachedTile Find(const TTileKey& key, int timeoutDays);
    // Stores or replaces the tile; returns the error text, empty on success.
    QString Store(const TTileKey& key, const QByteArray& bytes, const QDateTime& stamp);
    // The tile rows yFrom..yTo of one column that the cache holds, whatever their age.
    QSet<int> StoredInColumn(const TTileKey& column, int yFrom, int yTo);
    // Deletes every tile older than the limit (-1 deletes nothing).
    void ClearExpired(int timeoutDays);

    // Tiles stored before this moment are expired under the limit: the
    // database's DATEDIFF(DAY, UPD_TS, now) >= days, as a bound the UPD_TS
    // index can serve. Invalid for -1.
    static QDateTime ExpiryCutoff(int timeoutDays, const QDate& today = QDate::currentDate());

private:
    QString CreateFile(const QString& path);
    bool Connect();
    void Prepare();
    // Connected now: the lost connection is opened again when the interval allows.
    bool Connected();
    // A failed use: a lost connection is dropped, to be opened again later.
    void Failed(const std::exception& error);
    void ReleaseStatements();

    TFbConnectParams FParams;
    QString FPath;
    TFbAttachment FAttachment;
    std::unique_ptr<TFbTransaction> FTransaction;
    std::unique_ptr<TFbStatement> FSearch;
    std::unique_ptr<TFbStatement> FStore;
    std::unique_ptr<TFbStatement> FColumn;
    std::unique_ptr<TFbStatement> FPurge;
    QElapsedTimer FSinceLastConnect;
};
