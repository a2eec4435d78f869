/*
 * Builds a new MBTiles file under a ".part" name beside its destination. Create opens a fresh
 * database, runs the schema script, writes the metadata rows and prepares the tile insert held in
 * FInsert. Add then stores one tile per call, and Finish commits, closes and renames the file into
 * place; calls must come in that order. Every failure goes through Failure, which reads SQLite's
 * message before Discard closes the handle and deletes the partial file, so after an error the
 * writer holds nothing and later Add or Finish calls report failure.
 */
#include "map/TMbTilesWriter.h"

#include "core/Geodesy.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// Journalling and syncing are off because the file is thrown away unless Finish renames it; the
// script ends with BEGIN, so every insert up to Finish's COMMIT shares one transaction.
const char* const kSchema = "PRAGMA journal_mode = OFF;"
                            "PRAGMA synchronous = OFF;"
                            "CREATE TABLE metadata (name TEXT, value TEXT);"
                            "CREATE TABLE tiles (zoom_level INTEGER, tile_column INTEGER, tile_row INTEGER, "
                            "tile_data BLOB);"
                            "CREATE UNIQUE INDEX tile_index ON tiles (zoom_level, tile_column, tile_row);"
                            "BEGIN;";

QString Number(double value)
{
    // Fixed notation with six decimals: -180 becomes "-180.000000", never an exponent form.
    return QString::number(value, 'f', 6);
}

} // namespace

TMbTilesWriter::~TMbTilesWriter()
{
    Discard();
}

// Can run again after it has run, since both handles are nulled; the partial file is removed only
// while a database was open, so a writer that never created anything deletes nothing.
void TMbTilesWriter::Discard()
{
    sqlite3_finalize(FInsert);
    FInsert = nullptr;
    if (FDb) {
        sqlite3_close(FDb);
        FDb = nullptr;
        QFile::remove(FPartPath);
    }
}

QString TMbTilesWriter::Failure(const QString& what)
{
    // The message is read before Discard closes the handle, after which it can no longer be asked
    // for; with no handle the reason is empty.
    const QString reason = FDb ? QString::fromUtf8(sqlite3_errmsg(FDb)) : QString();
    Discard();
    return QStringLiteral("%1 \"%2\": %3").arg(what, FPath, reason);
}

QString TMbTilesWriter::Create(const QString& path, const TMbTilesMetadata& metadata)
{
    // A writer can be reused: an earlier unfinished file is dropped first, and a stale ".part" at
    // the new path is deleted so the database starts empty.
    Discard();
    FPath = path;
    FPartPath = path + QStringLiteral(".part");
    QFile::remove(FPartPath);
    if (sqlite3_open_v2(QFile::encodeName(FPartPath).constData(), &FDb,
            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
        != SQLITE_OK)
        return Failure(QStringLiteral("Unable to create the file"));
    if (sqlite3_exec(FDb, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Failure(QStringLiteral("Unable to create the file"));
    const TMbTilesBounds& b = metadata.Bounds;
    const std::pair<const char*, QString> rows[] = {
        { "name", metadata.Name },
        { "format", metadata.Format },
        { "bounds",
            QStringList { Number(b.West), Number(b.South), Number(b.East), Number(b.North) }.join(',') },
        { "minzoom", QString::number(metadata.MinZoom) },
        { "maxzoom", QString::number(metadata.MaxZoom) },
        { "type", QStringLiteral("baselayer") },
        { "version", QStringLiteral("1.1") },
    };
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(FDb, "INSERT INTO metadata (name, value) VALUES (?1, ?2)", -1, &insert, nullptr);
    // A failed prepare leaves insert null, so written starts false and the file is refused after
    // the loop.
    bool written = insert != nullptr;
    for (const auto& [name, value] : rows) {
        const QByteArray text = value.toUtf8();
        sqlite3_bind_text(insert, 1, name, -1, SQLITE_STATIC);
        // The name is a string literal and can be bound without a copy; the value's UTF-8 buffer
        // lives only for this iteration, so SQLite is told to copy it.
        sqlite3_bind_text(insert, 2, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        // After one row fails, written stays false while the remaining rows are still tried; the
        // outcome is judged once after the loop.
        written = written && sqlite3_step(insert) == SQLITE_DONE;
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (!written
        || sqlite3_prepare_v2(FDb,
               "INSERT OR REPLACE INTO tiles (zoom_level, tile_column, tile_row, tile_data) "
               "VALUES (?1, ?2, ?3, ?4)",
               -1, &FInsert, nullptr)
            != SQLITE_OK)
        return Failure(QStringLiteral("Unable to write the file"));
    return {};
}

QString TMbTilesWriter::Add(int zoom, int x, int y, const QByteArray& bytes)
{
    if (!FInsert)
        return QStringLiteral("Unable to write the file \"%1\"").arg(FPath);
    sqlite3_bind_int(FInsert, 1, zoom);
    sqlite3_bind_int(FInsert, 2, x);
    // The same flip as the reader: the caller's north-based row is stored in TMS order.
    sqlite3_bind_int(FInsert, 3, MaxTileIndex(zoom) - y);
    // SQLITE_STATIC is enough because the statement is stepped and reset before Add returns, while
    // bytes is still alive.
    sqlite3_bind_blob(FInsert, 4, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    const bool done = sqlite3_step(FInsert) == SQLITE_DONE;
    sqlite3_reset(FInsert);
    return done ? QString() : Failure(QStringLiteral("Unable to write the file"));
}

QString TMbTilesWriter::Finish()
{
    // Without a prepared insert Create never succeeded, so there is no transaction to commit and
    // the call fails.
    if (!FInsert || sqlite3_exec(FDb, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK)
        return Failure(QStringLiteral("Unable to write the file"));
    // The statement is finalised before the close, which reports failure while a statement is
    // still open on the connection.
    sqlite3_finalize(FInsert);
    FInsert = nullptr;
    const bool closed = sqlite3_close(FDb) == SQLITE_OK;
    FDb = nullptr;
    // An existing destination is removed only now that the new file is complete; if that removal
    // or the rename fails, the partial file is deleted and an error returned.
    if (!closed || (QFile::exists(FPath) && !QFile::remove(FPath)) || !QFile::rename(FPartPath, FPath)) {
        QFile::remove(FPartPath);
        return QStringLiteral("Unable to write the file \"%1\"").arg(FPath);
    }
    return {};
}
