#pragma once

#include "map/MapColors.h"
#include "map/MapObjectGeometry.h"
#include "map/PointMerge.h"

#include <QStringList>
#include <list>

// Merging as first designed: copies of every point, each remaining one
// compared with every later one. The reference the grid must agree with,
// and the figure the benchmark sets beside it.
inline std::vector<TMergedGroup> LiteralMergeClosePoints(const std::vector<TMergePoint>& points)
{
    struct TCopy
    {
        int Index;
        TMergePoint Point;
        std::vector<int> Members;
    };
    std::list<TCopy> copies;
    for (int index = 0; index < int(points.size()); ++index)
        copies.push_back({ index, points[size_t(index)], { index } });
    std::vector<TMergedGroup> groups;
    while (!copies.empty()) {
        TCopy& first = copies.front();
        for (auto other = std::next(copies.begin()); other != copies.end();) {
            if (MergeGap(first.Point.Pixel, first.Point.Half, other->Point.Pixel, other->Point.Half) <= 0) {
                if (first.Point.Color != other->Point.Color)
                    first.Point.Color = BlendColors(first.Point.Color, other->Point.Color, 50);
                first.Members.push_back(other->Index);
                other = copies.erase(other);
            } else {
                ++other;
            }
        }
        groups.push_back({ first.Members, first.Point.Color });
        copies.pop_front();
    }
    return groups;
}
