#pragma once

#include <QColor>
#include <QPoint>
#include <vector>

// A point taking part in merging: its pixel, half its size (a picture's
// width, a dot's radius, halved and truncated) and its colour.
struct TMergePoint
{
    QPoint Pixel;
    int Half = 0;
    QColor Color;
};

// Points drawn as one: the first in list order gives the position; the others
// follow in list order. Color is the blend of their colours.
struct TMergedGroup
{
    std::vector<int> Members;
    QColor Color;
};

// Greedy merging in list order: the first point left takes every later point
// left whose gap to it (MergeGap) is 0 or less, blending its colour with each
// one of another colour; then the next point left. A grid of cells as wide as
// the largest reach finds the close points, so the work grows with the
// number of points rather than with its square; the groups are the same.
std::vector<TMergedGroup> MergeClosePoints(const std::vector<TMergePoint>& points);
