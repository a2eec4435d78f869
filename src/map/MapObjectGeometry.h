#pragma once

#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <optional>

// Where a line of the given ground length leaves the start pixel, in double:
// a line of hundreds of kilometres at a high zoom reaches millions of pixels.
// The angle is in degrees, 0 = east, growing clockwise on screen (90 = south).
QPointF LineEndPoint(const QPointF& start, double meters, double metersPerPixel, double angleDegrees);

// The part of a segment inside the rectangle (Liang-Barsky), or none.
std::optional<QLineF> ClipSegment(const QLineF& segment, const QRectF& rect);

// The gap between two points that decides merging: Trunc(distance) - both
// halves - 6. Close points (gap <= 0) merge.
int MergeGap(const QPoint& a, int halfA, const QPoint& b, int halfB);
