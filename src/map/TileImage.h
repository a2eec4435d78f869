#pragma once

#include <QByteArray>
#include <QImage>

// Turns tile bytes as a server sent them into a 256 x 256 picture, the
// format decided by the content among the formats Qt registers. Bytes no
// decoder takes, and pictures too large for a tile (a decompression bomb
// must not eat the memory), give a null image.
QImage DecodeTile(const QByteArray& bytes);

// The text of a tile drawn without a picture; empty outside the world.
QString TileLabel(int x, int y, int zoom);
