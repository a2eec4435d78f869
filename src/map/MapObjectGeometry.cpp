/*
 * Pixel geometry for map objects: where a line of given ground length and angle ends, what part of
 * a segment lies in a rectangle, and the gap that decides merging.
 */
#include "MapObjectGeometry.h"

#include <QPoint>
#include <cmath>
#include <numbers>

QPointF LineEndPoint(const QPointF& start, double meters, double metersPerPixel, double angleDegrees)
{
    const double length = meters / metersPerPixel;
    const double radians = angleDegrees * std::numbers::pi / 180.0;
    // Example: 1000 m at 2 m per pixel and angle 0 ends 500 px to the right of the start.
    return { start.x() + std::cos(radians) * length, start.y() + std::sin(radians) * length };
}

std::optional<QLineF> ClipSegment(const QLineF& segment, const QRectF& rect)
{
    const double dx = segment.dx();
    const double dy = segment.dy();
    double t0 = 0;
    double t1 = 1;
    const double p[4] = { -dx, dx, -dy, dy };
    const double q[4] = { segment.x1() - rect.left(), rect.right() - segment.x1(), segment.y1() - rect.top(),
        rect.bottom() - segment.y1() };
    for (int i = 0; i < 4; ++i) {
        // A zero p means the segment runs parallel to that edge; it is dropped only when it starts
        // outside that edge.
        if (p[i] == 0) {
            if (q[i] < 0)
                return std::nullopt;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return std::nullopt;
    }
    return QLineF(segment.pointAt(t0), segment.pointAt(t1));
}

int MergeGap(const QPoint& a, int halfA, const QPoint& b, int halfB)
{
    const double dx = double(a.x()) - b.x();
    const double dy = double(a.y()) - b.y();
    return int(std::trunc(std::sqrt(dx * dx + dy * dy))) - halfA - halfB - 6;
}
