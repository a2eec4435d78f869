#pragma once

#include <QPixmap>

// The status image of a status code (TStatusCode), drawn at the given size:
// red for disconnected, amber for no data, green for working, and for the
// rotator under mouse control a blue target, a blue stop, and blue arrows
// turning left and right.
QPixmap StatusImage(int code, int size = 16);
