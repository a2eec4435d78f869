#pragma once

#include "map/TMbTilesSource.h"

#include <QByteArray>
#include <QString>

// What the metadata table of a new MBTiles file says.
struct TMbTilesMetadata
{
    QString Name;
    // "png" or "jpg".
    QString Format;
    TMbTilesBounds Bounds;
    int MinZoom = 0;
    int MaxZoom = 0;
};

// Writes a new MBTiles file as GIS tools read it: the metadata table (name,
// format, bounds, minzoom, maxzoom, type baselayer, version) and the tiles
// table in TMS row order with its unique index. The file is built beside
// its destination and takes the destination's name only when Finish
// succeeds, so a cancelled or failed export leaves no half-made map and
// never spoils a file of the same name.
class TMbTilesWriter
{
public:
    TMbTilesWriter() = default;
    // Without Finish the half-made file is deleted.
    ~TMbTilesWriter();
    TMbTilesWriter(const TMbTilesWriter&) = delete;
    TMbTilesWriter& operator=(const TMbTilesWriter&) = delete;

    // Each returns the error text, empty on success.
    QString Create(const QString& path, const TMbTilesMetadata& metadata);
    // A tile in the map's tiling (row 0 at the north).
    QString Add(int zoom, int x, int y, const QByteArray& bytes);
    QString Finish();

private:
    QString Failure(const QString& what);
    void Discard();

    QString FPath;
    QString FPartPath;
    sqlite3* FDb = nullptr;
    sqlite3_stmt* FInsert = nullptr;
};
