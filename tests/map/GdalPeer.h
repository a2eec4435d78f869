#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

// GDAL's own programs as the independent peer of the MBTiles files: they
// make the files the map reads and read the files the map writes.
namespace GdalPeer {

// Runs a GDAL program; the output (stdout and stderr), empty when it failed
// to start. exitCode gets its exit code.
QString Run(const QString& program, const QStringList& arguments, int* exitCode = nullptr);

// An MBTiles file written by gdal_translate from a raster that fills the
// tiles x..x+columns-1, row y, at the zoom exactly: each tile's upper half
// in `top` and its lower half in `bottom`. Returns the path, empty on failure.
QString RasterMbTiles(const QString& folder, const QString& name, int zoom, int x, int y, int columns,
    const QColor& top, const QColor& bottom);

// A vector-tile MBTiles file written by ogr2ogr around one point.
QString VectorMbTiles(const QString& folder, const QString& name);

} // namespace GdalPeer
