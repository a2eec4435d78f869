/*
 * Keeps map tiles in a database file through one attachment and one read-committed transaction, on
 * which Prepare builds the search, store, column and purge statements. Open creates the file when
 * needed and connects. The public queries then go through Connected, which takes the prepared
 * search statement as the sign of a live connection and otherwise reconnects once the reopen
 * interval has passed. Every failure goes through Failed, which either drops a lost connection
 * with its statements or rolls back only the failed work.
 */
#include "map/TTileCache.h"

#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

namespace {

// These are the widths of URL_BASE and IMG_EXTENSION in the schema; BindKey cuts key values to
// them.
constexpr int kHostColumnSize = 100;
constexpr int kExtensionColumnSize = 4;

// This list is used only when no db_struct.sql lies beside the new file; each entry runs as one
// statement and is committed before the next.
const char* const kSchema[] = {
    "CREATE TABLE OSM_TILES (ID BIGINT NOT NULL, URL_BASE VARCHAR(100) NOT NULL COLLATE PXW_CSY, ZOOM "
    "NUMERIC(2,0) NOT NULL, X INTEGER NOT NULL, Y INTEGER NOT NULL, IMG_EXTENSION VARCHAR(4) NOT NULL "
    "COLLATE PXW_CSY, IMG_DATA BLOB SUB_TYPE 0 SEGMENT SIZE 4096 NOT NULL, UPD_TS TIMESTAMP NOT NULL );",
    "ALTER table OSM_TILES add constraint PK_OSM_TILES primary key (ID);",
    "COMMENT ON COLUMN OSM_TILES.ID IS 'record id';",
    "COMMENT ON COLUMN OSM_TILES.URL_BASE IS 'tile server URL';",
    "COMMENT ON COLUMN OSM_TILES.ZOOM IS 'tile zoom';",
    "COMMENT ON COLUMN OSM_TILES.X IS 'longitude of the picture';",
    "COMMENT ON COLUMN OSM_TILES.Y IS 'latitude of the to picture';",
    "COMMENT ON COLUMN OSM_TILES.IMG_DATA IS 'tile binary data';",
    "COMMENT ON COLUMN OSM_TILES.IMG_EXTENSION IS 'tile file extension';",
    "COMMENT ON COLUMN OSM_TILES.UPD_TS IS 'time of the record insert/update';",
    "CREATE GENERATOR GEN_OSM_TILES_ID;",
    // One statement on two lines (the parentheses tell clang the split is meant).
    ("CREATE TRIGGER OSM_TILES_BI FOR OSM_TILES ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) "
     "THEN NEW.ID = GEN_ID(GEN_OSM_TILES_ID,1); END"),
    "CREATE UNIQUE INDEX OSM_TILES_SEARCH ON OSM_TILES (X,Y,ZOOM,URL_BASE,IMG_EXTENSION)",
    "CREATE INDEX OSM_TILES_CACHE_DELAY ON OSM_TILES (UPD_TS)",
};

// Binds every key part except y, which Find and Store bind as one value and StoredInColumn binds
// as a range.
void BindKey(TFbStatement& statement, const TTileKey& key)
{
    statement.SetParam(QStringLiteral("url_base"), key.Host.left(kHostColumnSize));
    statement.SetParam(QStringLiteral("img_ext"), key.Extension.left(kExtensionColumnSize));
    statement.SetParam(QStringLiteral("zoom"), key.Zoom);
    statement.SetParam(QStringLiteral("x"), key.X);
}

} // namespace

TTileCache::TTileCache(QString user, QString password)
{
    FParams.User = std::move(user);
    FParams.Password = std::move(password);
}

TTileCache::~TTileCache()
{
    Close();
}

QDateTime TTileCache::ExpiryCutoff(int timeoutDays, const QDate& today)
{
    // A negative limit gives an invalid QDateTime; Find and ClearExpired check for a negative
    // limit before using the cutoff.
    if (timeoutDays < 0)
        return {};
    // The cutoff is midnight at the start of today + 1 - days. With 1 day it is today's midnight,
    // so a tile stored at any time yesterday is expired; with 0 it is tomorrow's midnight, so
    // every tile is.
    return QDateTime(today.addDays(1 - qint64(timeoutDays)), QTime(0, 0));
}

QString TTileCache::CreateFile(const QString& path)
{
    // An existing file is used as it is, with no check of its schema.
    if (QFileInfo::exists(path))
        return {};
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Unable to create the database directory \"%1\"").arg(folder);
    const QString structFile = QDir(folder).filePath(QStringLiteral("db_struct.sql"));
    TFbAttachment attachment;
    try {
        TFbConnectParams params = FParams;
        params.Database = path;
        attachment.Create(params);
        TFbTransaction transaction(attachment);
        transaction.Start();
        QStringList statements;
        QFile custom(structFile);
        if (custom.open(QIODevice::ReadOnly)) {
            // Each non-blank line is one statement, trimmed and read as Latin-1.
            for (const QByteArray& line : custom.readAll().split('\n'))
                if (!line.trimmed().isEmpty())
                    statements << QString::fromLatin1(line.trimmed());
        } else {
            for (const char* statement : kSchema)
                statements << QString::fromLatin1(statement);
        }
        for (const QString& statement : statements) {
            transaction.ExecuteImmediate(statement);
            // DDL must be committed before later statements can use it.
            transaction.CommitRetaining();
        }
        transaction.Commit();
        attachment.Close();
        return {};
    } catch (const std::exception&) {
        // The half-built database is dropped when still attached and its file is removed, so the
        // next Open tries to create it again.
        if (attachment.IsConnected())
            attachment.Drop();
        QFile::remove(path);
        return QStringLiteral("Unable to create the database structure from \"%1\"").arg(structFile);
    }
}

QString TTileCache::Open(const QString& path)
{
    // Any earlier database is closed first, even when the new path then fails.
    Close();
    if (path.isEmpty())
        return QStringLiteral("Undefined DB path!");
    const QString created = CreateFile(path);
    if (!created.isEmpty())
        return created;
    // The path is set before connecting because Connect reads it; a failed connect clears it again
    // through Close.
    FPath = path;
    if (Connect())
        return {};
    Close();
    return QStringLiteral("Unable to connect to the database \"%1\"").arg(path);
}

bool TTileCache::Connect()
{
    // The timer starts before the attempt, so a failed attempt also waits kReopenIntervalMs before
    // the next one.
    FSinceLastConnect.start();
    try {
        FParams.Database = FPath;
        FAttachment.Attach(FParams);
        FTransaction = std::make_unique<TFbTransaction>(FAttachment, TFbTransactionKind::ReadCommittedNoWait);
        FTransaction->Start();
        Prepare();
        return true;
    } catch (const std::exception&) {
        // A half-open connection is dropped with any statements already prepared, which leaves
        // FSearch null for Connected.
        FAttachment.CloseBroken();
        ReleaseStatements();
        return false;
    }
}

bool TTileCache::Connected()
{
    // FSearch exists only between a successful Prepare and the next drop, so it marks a live
    // connection.
    if (FSearch)
        return true;
    // Reconnects only for an opened cache and at most once per interval; a caller in between gets
    // false at once.
    return IsOpen() && FSinceLastConnect.hasExpired(kReopenIntervalMs) && Connect();
}

void TTileCache::Failed(const std::exception& error)
{
    const auto* database = dynamic_cast<const TFbError*>(&error);
    // A lost connection cannot roll back; releasing the statements makes a later Connected
    // reconnect.
    if (database && database->IsConnectionLost()) {
        FAttachment.CloseBroken();
        ReleaseStatements();
        return;
    }
    // Every store is committed at once: nothing but the failed statement is rolled back.
    try {
        // RollbackRetaining keeps the transaction and its prepared statements; an error here is
        // ignored, since the call has already failed.
        FTransaction->RollbackRetaining();
    } catch (const std::exception&) {
    }
}

void TTileCache::Prepare()
{
    // All four statements are prepared on the one transaction, so they must be released before it.
    FSearch = std::make_unique<TFbStatement>(*FTransaction,
        QStringLiteral("SELECT img_data, upd_ts FROM osm_tiles WHERE (x = :x) and (y = :y) and (zoom = :zoom)"
                       " and (url_base = :url_base) and (img_extension = :img_ext)"));
    FStore = std::make_unique<TFbStatement>(*FTransaction,
        QStringLiteral(
            "UPDATE OR INSERT INTO osm_tiles (url_base, zoom, x, y, img_extension, img_data, upd_ts)"
            " VALUES (:url_base, :zoom, :x, :y, :img_ext, :img_data, :upd_ts)"
            " MATCHING (x, y, zoom, url_base, img_extension)"));
    FColumn = std::make_unique<TFbStatement>(*FTransaction,
        QStringLiteral(
            "SELECT y FROM osm_tiles WHERE (x = :x) and (y BETWEEN :y_from and :y_to) and (zoom = :zoom)"
            " and (url_base = :url_base) and (img_extension = :img_ext)"));
    FPurge = std::make_unique<TFbStatement>(
        *FTransaction, QStringLiteral("DELETE FROM osm_tiles WHERE upd_ts < :cutoff"));
}

void TTileCache::ReleaseStatements()
{
    FSearch.reset();
    FStore.reset();
    FColumn.reset();
    FPurge.reset();
    FTransaction.reset();
}

void TTileCache::Close()
{
    // Commits anything still pending; a failure is ignored because the connection is closed
    // anyway.
    if (FTransaction && FTransaction->IsActive()) {
        try {
            FTransaction->Commit();
        } catch (const std::exception&) {
        }
    }
    ReleaseStatements();
    FAttachment.CloseBroken();
    // An empty path makes IsOpen false, so Connected no longer reconnects.
    FPath.clear();
}

bool TTileCache::IsOpen() const
{
    return !FPath.isEmpty();
}

TCachedTile TTileCache::Find(const TTileKey& key, int timeoutDays)
{
    TCachedTile tile;
    // An empty host, as TileUrlHost gives for a template with no '/' after the host, never reaches
    // the database.
    if (key.Host.isEmpty() || !Connected())
        return tile;
    try {
        BindKey(*FSearch, key);
        FSearch->SetParam(QStringLiteral("y"), key.Y);
        FSearch->Execute();
        if (FSearch->Fetch()) {
            tile.Found = true;
            tile.Bytes = FSearch->AsBytes(QStringLiteral("img_data"));
            // With a limit, a tile stored on or after the cutoff is fresh; an expired tile is
            // still returned with its bytes.
            tile.Fresh = timeoutDays < 0
                || FSearch->AsDateTime(QStringLiteral("upd_ts")) >= ExpiryCutoff(timeoutDays);
        }
        FSearch->Close();
    } catch (const std::exception& error) {
        Failed(error);
        // A failure after the fetch must not return a half-filled tile, so it reads as not found.
        tile = {};
    }
    return tile;
}

QString TTileCache::Store(const TTileKey& key, const QByteArray& bytes, const QDateTime& stamp)
{
    // The message is built first because the early return for a missing host or connection gives
    // it too.
    const QString failure = QStringLiteral("Error while caching tile \"address: %1, x: %2, y: %3, zoom: %4\"")
                                .arg(key.Host)
                                .arg(key.X)
                                .arg(key.Y)
                                .arg(key.Zoom);
    if (key.Host.isEmpty() || !Connected())
        return failure;
    try {
        BindKey(*FStore, key);
        FStore->SetParam(QStringLiteral("y"), key.Y);
        FStore->SetParam(QStringLiteral("img_data"), bytes);
        FStore->SetParam(QStringLiteral("upd_ts"), stamp);
        FStore->Execute();
        // Each tile is committed on its own, and the transaction and statements stay open for the
        // next call.
        FTransaction->CommitRetaining();
        return {};
    } catch (const std::exception& error) {
        Failed(error);
        return failure;
    }
}

QSet<int> TTileCache::StoredInColumn(const TTileKey& column, int yFrom, int yTo)
{
    QSet<int> rows;
    if (column.Host.isEmpty() || !Connected())
        return rows;
    try {
        BindKey(*FColumn, column);
        FColumn->SetParam(QStringLiteral("y_from"), yFrom);
        FColumn->SetParam(QStringLiteral("y_to"), yTo);
        FColumn->Execute();
        while (FColumn->Fetch())
            rows.insert(FColumn->AsInt(QStringLiteral("y")));
    } catch (const std::exception& error) {
        // After a failure the rows fetched so far are still returned.
        Failed(error);
    }
    return rows;
}

void TTileCache::ClearExpired(int timeoutDays)
{
    // Deletes nothing for -1, or when no connection can be had.
    if (timeoutDays < 0 || !Connected())
        return;
    try {
        FPurge->SetParam(QStringLiteral("cutoff"), ExpiryCutoff(timeoutDays));
        FPurge->Execute();
        FTransaction->CommitRetaining();
    } catch (const std::exception& error) {
        Failed(error);
    }
}
