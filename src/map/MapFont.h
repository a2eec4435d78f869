#pragma once

#include <QFont>

// The 8-point font of the map's own texts (tile labels, coordinates,
// attribution, scale bar).
QFont MapFont(bool bold);
