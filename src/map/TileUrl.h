#pragma once

#include <QString>

// A tile URL template holds the placeholders "[zoom]", "[x]" and "[y]".

// The address of one tile.
QString TileUrlFor(const QString& urlTemplate, int x, int y, int zoom);
// The host that keys the tile cache: what follows the first "//" up to the
// next "/"; empty when no "/" follows (such a template cannot use the cache).
// Without "//" the first character is dropped instead, as stored caches
// were keyed that way.
QString TileUrlHost(const QString& url);
// The picture extension that keys the tile cache: the last four characters
// without their first ".", so "png" or "jpeg".
QString TileUrlExtension(const QString& url);
