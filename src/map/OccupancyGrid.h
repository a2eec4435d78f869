#pragma once

#include "map/MapViewport.h"

#include <QColor>
#include <vector>

// How busy a band is over the view: a grid of square cells (a fixed number
// of pixels wide, so their ground size follows the zoom) aligned to the
// view's north-west corner, in signed decimal degrees.
struct TOccupancyArea
{
    double West = 0;
    double North = 0;
    double East = 0;
    double South = 0;
    double CellLon = 0;
    double CellLat = 0;
};

enum class TOccupancyMeasure { StrongestLevel, DeviceCount };

// One cell with observations: column from the west edge, row from the north
// edge, the strongest level heard in it and how many distinct devices.
struct TOccupancyCell
{
    int Column = 0;
    int Row = 0;
    int Strongest = 0;
    int Devices = 0;
};

struct TOccupancyGrid
{
    TOccupancyArea Area;
    TOccupancyMeasure Measure = TOccupancyMeasure::StrongestLevel;
    std::vector<TOccupancyCell> Cells;
};

inline constexpr int kOccupancyCellPixels = 32;
// Counts from this many devices up share the top colour of the scale.
inline constexpr int kOccupancyDeviceScale = 10;

// The grid over the view; an empty area (all zero) while the view is undefined.
TOccupancyArea OccupancyArea(const TMapViewport& view);
// The cell's colour by the measure: the level's colour, or the device count
// on the same scale from one device to kOccupancyDeviceScale.
QColor OccupancyColor(const TOccupancyCell& cell, TOccupancyMeasure measure);
