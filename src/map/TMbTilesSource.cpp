/*
 * Opens an MBTiles file read-only and serves its raster tiles. Open first checks that the path is
 * a readable file. It then opens SQLite through a read-only URI, and ReadMetadata confirms a tiles
 * table, reads format, bounds and zooms from the metadata table (falling back to the tiles' own
 * zoom range) and reads one tile. Only after all that passes is the tile lookup prepared into
 * FTileQuery, which lives as long as the object. Tile filters each request through Inside against
 * those zooms and bounds before binding that one statement, and every refusal becomes a
 * TMbTilesFault that MbTilesFaultText words for the user.
 */
#include "map/TMbTilesSource.h"

#include "core/Geodesy.h"
#include "core/Translation.h"

#include <QFileInfo>
#include <QUrl>

#include <algorithm>

#include <sqlite3.h>

namespace {

// Masking to the low byte reduces an extended SQLite code to its primary one, so only a "not a
// database" result counts as a foreign file; every other error is reported as damage.
TMbTilesFault FaultOf(int sqliteCode)
{
    return (sqliteCode & 0xFF) == SQLITE_NOTADB ? TMbTilesFault::NotMbTiles : TMbTilesFault::Damaged;
}

// One statement, finalised when it goes.
class TQuery
{
public:
    // The prepare result is kept in FCode; when it fails FStatement stays null and Step returns
    // that prepare error without ever stepping.
    TQuery(sqlite3* db, const char* sql)
        : FCode(sqlite3_prepare_v2(db, sql, -1, &FStatement, nullptr))
    {
    }
    ~TQuery() { sqlite3_finalize(FStatement); }
    TQuery(const TQuery&) = delete;
    TQuery& operator=(const TQuery&) = delete;

    // SQLITE_ROW, SQLITE_DONE or the error.
    int Step()
    {
        // Once a step has returned DONE or an error, FCode stays as it is, so a loop that stops on
        // anything but ROW can then ask Code() whether it ended normally or failed.
        if (FCode == SQLITE_OK || FCode == SQLITE_ROW)
            FCode = sqlite3_step(FStatement);
        return FCode;
    }
    int Code() const { return FCode; }
    QString Text(int column) const
    {
        // A NULL value gives a null pointer and so an empty QString; surrounding spaces are
        // dropped so a value like " png " still compares equal.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(FStatement, column));
        return text ? QString::fromUtf8(text).trimmed() : QString();
    }
    bool IsNull(int column) const { return sqlite3_column_type(FStatement, column) == SQLITE_NULL; }
    int Integer(int column) const { return sqlite3_column_int(FStatement, column); }
    QByteArray Blob(int column) const
    {
        const void* data = sqlite3_column_blob(FStatement, column);
        // A NULL or zero-length blob gives a null pointer and therefore an empty array.
        return data ? QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(FStatement, column))
                    : QByteArray();
    }

private:
    sqlite3_stmt* FStatement = nullptr;
    // The last prepare or step result; SQLITE_OK only before the first step.
    int FCode;
};

bool IsError(int code)
{
    // ROW and DONE are the normal outcomes of stepping, so only other codes count as failures.
    return code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE;
}

// "west,south,east,north"; anything else leaves the whole world.
TMbTilesBounds ParseBounds(const QString& text)
{
    // Example: "-10,40,30,60" gives West -10, South 40, East 30, North 60; three parts, five parts
    // or any non-number returns the default whole-world bounds.
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 4)
        return {};
    double values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok)
            return {};
    }
    const TMbTilesBounds bounds { values[0], values[1], values[2], values[3] };
    // Bounds with West not below East, or South not below North, fall back to the whole world
    // instead of being wrapped; latitudes are only checked for order here, not for range.
    if (!IsValidLonDec(bounds.West) || !IsValidLonDec(bounds.East) || bounds.West >= bounds.East
        || bounds.South >= bounds.North)
        return {};
    return bounds;
}

} // namespace

std::unique_ptr<TMbTilesSource> TMbTilesSource::Open(const QString& path, TMbTilesFault& fault)
{
    const QFileInfo info(path);
    // A directory or unreadable path is caught before SQLite sees it, so it reports Missing rather
    // than a database error.
    if (!info.isFile() || !info.isReadable()) {
        fault = TMbTilesFault::Missing;
        return nullptr;
    }
    // Read-only in the URI as well as in the flags: SQLite then never
    // creates a journal beside the file.
    const QByteArray uri = QUrl::fromLocalFile(info.absoluteFilePath()).toEncoded() + "?mode=ro";
    sqlite3* db = nullptr;
    // SQLITE_OPEN_URI is what makes SQLite read the "?mode=ro" suffix instead of taking the whole
    // string as a file name.
    const int opened = sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (opened != SQLITE_OK) {
        // sqlite3_open_v2 can hand back a handle even when it fails, so it is closed here before
        // the fault is returned.
        sqlite3_close(db);
        fault = FaultOf(opened);
        return nullptr;
    }
    // From here the source owns db: any later refusal releases it through the destructor when the
    // unique_ptr is dropped on return.
    std::unique_ptr<TMbTilesSource> source(new TMbTilesSource(path, db));
    fault = source->ReadMetadata();
    if (fault == TMbTilesFault::None) {
        // Prepared once, after the metadata checks pass, and reused by every Tile call.
        const int prepared = sqlite3_prepare_v2(db,
            "SELECT tile_data FROM tiles WHERE zoom_level = ?1 AND tile_column = ?2 AND tile_row = ?3", -1,
            &source->FTileQuery, nullptr);
        // A tiles table without the columns of the format.
        if (prepared != SQLITE_OK)
            fault = (prepared & 0xFF) == SQLITE_CORRUPT ? TMbTilesFault::Damaged : TMbTilesFault::NotMbTiles;
    }
    if (fault != TMbTilesFault::None)
        return nullptr;
    return source;
}

TMbTilesSource::TMbTilesSource(const QString& path, sqlite3* db)
    : FPath(path)
    , FDb(db)
{
}

TMbTilesSource::~TMbTilesSource()
{
    // The statement is finalised before the connection is closed; a source refused before
    // FTileQuery was prepared still comes through here with a null statement.
    sqlite3_finalize(FTileQuery);
    sqlite3_close(FDb);
}

TMbTilesFault TMbTilesSource::ReadMetadata()
{
    // Both tables are looked for in one query; a missing metadata table is tolerated, a missing
    // tiles table refuses the file.
    TQuery tables(FDb, "SELECT name FROM sqlite_master WHERE name IN ('tiles', 'metadata')");
    bool hasTiles = false;
    bool hasMetadata = false;
    while (tables.Step() == SQLITE_ROW) {
        hasTiles |= tables.Text(0) == QLatin1String("tiles");
        hasMetadata |= tables.Text(0) == QLatin1String("metadata");
    }
    if (IsError(tables.Code()))
        return FaultOf(tables.Code());
    if (!hasTiles)
        return TMbTilesFault::NotMbTiles;

    bool minZoomGiven = false;
    bool maxZoomGiven = false;
    if (hasMetadata) {
        TQuery metadata(FDb, "SELECT name, value FROM metadata");
        while (metadata.Step() == SQLITE_ROW) {
            // Names are lower-cased, so "MinZoom" and "minzoom" both count; unknown names are
            // ignored and a later row with the same name overwrites an earlier one.
            const QString name = metadata.Text(0).toLower();
            const QString value = metadata.Text(1);
            bool isNumber = false;
            const int number = value.toInt(&isNumber);
            if (name == QLatin1String("format")) {
                FFormat = value.toLower();
            } else if (name == QLatin1String("bounds")) {
                FBounds = ParseBounds(value);
            } else if (name == QLatin1String("minzoom") && isNumber && number >= 0) {
                FMinZoom = std::min(number, kMaxZoom);
                minZoomGiven = true;
            } else if (name == QLatin1String("maxzoom") && isNumber && number >= 0) {
                // Zooms beyond the map's deepest are never asked for.
                FMaxZoom = std::min(number, kMaxZoom);
                maxZoomGiven = true;
            }
        }
        if (IsError(metadata.Code()))
            return FaultOf(metadata.Code());
    }
    // Vector formats are refused before "jpeg" is folded into "jpg", so the allowed-format check
    // below only ever sees raster names.
    if (FFormat == QLatin1String("pbf") || FFormat == QLatin1String("mvt"))
        return TMbTilesFault::VectorTiles;
    if (FFormat == QLatin1String("jpeg"))
        FFormat = QStringLiteral("jpg");
    // An empty format passes; the probe below then decides whether the data is vector.
    if (!FFormat.isEmpty() && FFormat != QLatin1String("png") && FFormat != QLatin1String("jpg")
        && FFormat != QLatin1String("webp"))
        return TMbTilesFault::UnknownFormat;
    // Example: metadata with minzoom 5 but no maxzoom takes both zooms from the tiles, so the
    // given 5 is overwritten too.
    if (!minZoomGiven || !maxZoomGiven) {
        const TMbTilesFault fault = ReadZoomsFromTiles();
        if (fault != TMbTilesFault::None)
            return fault;
    }
    // One tile read checks that the data pages can be read, and tells
    // vector tiles (gzip-packed) from pictures when no format is named.
    TQuery probe(FDb, "SELECT tile_data FROM tiles LIMIT 1");
    if (probe.Step() == SQLITE_ROW && FFormat.isEmpty() && probe.Blob(0).startsWith("\x1f\x8b"))
        return TMbTilesFault::VectorTiles;
    // An empty tiles table steps straight to DONE and is accepted; only a read error refuses the
    // file.
    if (IsError(probe.Code()))
        return FaultOf(probe.Code());
    return TMbTilesFault::None;
}

TMbTilesFault TMbTilesSource::ReadZoomsFromTiles()
{
    TQuery zooms(FDb, "SELECT MIN(zoom_level), MAX(zoom_level) FROM tiles");
    // An aggregate without GROUP BY yields one row, so anything other than ROW here is a failure;
    // a non-error end leaves the zooms unchanged.
    if (zooms.Step() != SQLITE_ROW)
        return IsError(zooms.Code()) ? TMbTilesFault::Damaged : TMbTilesFault::None;
    // MIN is NULL only for an empty table, which leaves the zooms at their defaults; otherwise a
    // stored zoom above kMaxZoom becomes kMaxZoom and a negative one 0.
    if (!zooms.IsNull(0)) {
        FMinZoom = std::clamp(zooms.Integer(0), 0, kMaxZoom);
        FMaxZoom = std::clamp(zooms.Integer(1), 0, kMaxZoom);
    }
    return TMbTilesFault::None;
}

bool TMbTilesSource::Inside(int zoom, int x, int y) const
{
    // The file's zoom range is tested first, so MaxTileIndex is only reached for a zoom the file
    // claims; indices outside 0..MaxTileIndex(zoom) are rejected before any geometry.
    if (zoom < FMinZoom || zoom > FMaxZoom || x < 0 || y < 0 || x > MaxTileIndex(zoom)
        || y > MaxTileIndex(zoom))
        return false;
    // Row y's north edge is at y and its south edge at y + 1, since rows grow southward in the
    // map's tiling.
    const double west = TileXToLonDec(zoom, x);
    const double east = TileXToLonDec(zoom, x + 1);
    const double north = TileYToLatDec(zoom, y);
    const double south = TileYToLatDec(zoom, y + 1);
    // All four comparisons are strict, so a tile that only touches the bounds along an edge counts
    // as outside and costs no query.
    return east > FBounds.West && west < FBounds.East && south < FBounds.North && north > FBounds.South;
}

QByteArray TMbTilesSource::Tile(int zoom, int x, int y) const
{
    if (!IsValidZoom(zoom) || !Inside(zoom, x, y))
        return {};
    // Reset before binding in case an earlier call left the statement part-way through a result.
    sqlite3_reset(FTileQuery);
    sqlite3_bind_int(FTileQuery, 1, zoom);
    sqlite3_bind_int(FTileQuery, 2, x);
    // Flips to the file's TMS order: if MaxTileIndex(zoom) is 3, map row 0 is stored as row 3 and
    // row 3 as row 0.
    sqlite3_bind_int(FTileQuery, 3, MaxTileIndex(zoom) - y);
    QByteArray bytes;
    if (sqlite3_step(FTileQuery) == SQLITE_ROW) {
        const void* data = sqlite3_column_blob(FTileQuery, 0);
        // The bytes are copied before the reset below, which ends the life of the pointer SQLite
        // returned.
        if (data)
            bytes = QByteArray(static_cast<const char*>(data), sqlite3_column_bytes(FTileQuery, 0));
    }
    // Resetting after the read leaves the statement idle between calls instead of holding its last
    // result.
    sqlite3_reset(FTileQuery);
    return bytes;
}

QString MbTilesFaultText(TMbTilesFault fault)
{
    switch (fault) {
    case TMbTilesFault::None:
        return {};
    case TMbTilesFault::Missing:
        return TrText(QStringLiteral("soubor neexistuje nebo jej nelze číst"));
    case TMbTilesFault::NotMbTiles:
        return TrText(QStringLiteral("nejde o soubor MBTiles"));
    case TMbTilesFault::Damaged:
        return TrText(QStringLiteral("soubor je poškozený"));
    case TMbTilesFault::VectorTiles:
        return TrText(QStringLiteral("obsahuje vektorové dlaždice, mapa umí jen rastrové (PNG, JPEG)"));
    case TMbTilesFault::UnknownFormat:
        return TrText(QStringLiteral("neznámý formát dlaždic"));
    }
    // Reached only for a value outside the enumerators, since every listed case returns.
    return {};
}
