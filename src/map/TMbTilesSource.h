#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// Why a file cannot be used as an offline map.
enum class TMbTilesFault { None, Missing, NotMbTiles, Damaged, VectorTiles, UnknownFormat };

// The geographic extent of an offline map in signed decimal degrees.
struct TMbTilesBounds
{
    double West = -180;
    double South = -85.0511;
    double East = 180;
    double North = 85.0511;
};

// One MBTiles file (an SQLite database of raster tiles, as GIS tools write
// it) read as a map source. The file is opened read-only and never written:
// it may sit on a read-only share. Tiles are addressed in the map's own
// tiling (row 0 at the north); the file keeps the TMS row order (row 0 at
// the south) and the flip happens here. The metadata's bounds and zooms are
// honoured, so a tile outside them costs no query. Files from other tools
// are outside input: nothing here trusts their contents beyond SQLite's own
// checks. Used from one thread at a time.
class TMbTilesSource
{
public:
    // Opens and checks the file; a refused file gives nullptr and the fault.
    static std::unique_ptr<TMbTilesSource> Open(const QString& path, TMbTilesFault& fault);
    ~TMbTilesSource();
    TMbTilesSource(const TMbTilesSource&) = delete;
    TMbTilesSource& operator=(const TMbTilesSource&) = delete;

    // The bytes of a tile as the file holds them; empty when it has none.
    QByteArray Tile(int zoom, int x, int y) const;

    QString Path() const { return FPath; }
    // "png" or "jpg"; empty when the metadata names no format.
    QString Format() const { return FFormat; }
    int MinZoom() const { return FMinZoom; }
    int MaxZoom() const { return FMaxZoom; }
    TMbTilesBounds Bounds() const { return FBounds; }

private:
    TMbTilesSource(const QString& path, sqlite3* db);
    TMbTilesFault ReadMetadata();
    TMbTilesFault ReadZoomsFromTiles();
    bool Inside(int zoom, int x, int y) const;

    QString FPath;
    sqlite3* FDb;
    sqlite3_stmt* FTileQuery = nullptr;
    QString FFormat;
    int FMinZoom = 0;
    int FMaxZoom = 0;
    TMbTilesBounds FBounds;
};

// The reason in the user's words (translated).
QString MbTilesFaultText(TMbTilesFault fault);
