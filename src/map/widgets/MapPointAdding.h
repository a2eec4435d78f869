#pragma once

#include "map/IMapPointSource.h"

class QWidget;
class TSimpleOsmMap;

// Every row of the source becomes a visible general point of the map (named
// by its MAC, labelled by its SSID) in the style, with the progress window
// shown and the layers painted once at the end. The number of points added.
int AddPointsToMap(TSimpleOsmMap& map, IMapPointSource& source, const TMapPointStyle& style, QWidget* parent);
