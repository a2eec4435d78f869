/*
 * Groups drawn points that lie close enough to be shown as one. Points are bucketed into square
 * cells keyed by CellKey and sorted, so each cell is a run of indexes in list order, and a hash
 * maps each cell to its run. The greedy pass then looks only at the cells within a head point's
 * reach. MergeGap makes the final test, and points are marked taken so that each joins only one
 * group.
 */
#include "PointMerge.h"

#include "MapColors.h"
#include "MapObjectGeometry.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace {

// The same 6 that MergeGap subtracts.
constexpr int kMergeSlack = 6;

qint64 CellKey(qint64 column, qint64 row)
{
    // The column fills the high 32 bits and the masked row the low 32, so a negative row does not
    // spill into the column's bits.
    return (column << 32) ^ (row & 0xFFFFFFFF);
}

qint64 CellOf(int coordinate, int cellSize)
{
    // Floor rather than integer division, so -1 falls in cell -1 and not in cell 0 with the points
    // at 0.
    return qint64(std::floor(double(coordinate) / cellSize));
}

} // namespace

std::vector<TMergedGroup> MergeClosePoints(const std::vector<TMergePoint>& points)
{
    std::vector<TMergedGroup> groups;
    if (points.empty())
        return groups;
    int largestHalf = 0;
    for (const TMergePoint& point : points)
        largestHalf = std::max(largestHalf, point.Half);
    // Two points merge only when closer than 2 * largest half + slack + 1.
    const int cellSize = 2 * largestHalf + kMergeSlack + 1;
    // The points sorted by cell, and where each cell's run begins and ends.
    std::vector<std::pair<qint64, int>> byCell;
    byCell.reserve(points.size());
    for (int index = 0; index < int(points.size()); ++index) {
        const QPoint& pixel = points[size_t(index)].Pixel;
        byCell.emplace_back(CellKey(CellOf(pixel.x(), cellSize), CellOf(pixel.y(), cellSize)), index);
    }
    std::sort(byCell.begin(), byCell.end());
    // Each cell key maps to its half-open run [start, end) in byCell.
    QHash<qint64, std::pair<int, int>> cells;
    cells.reserve(qsizetype(points.size()));
    for (int start = 0; start < int(byCell.size());) {
        int end = start + 1;
        while (end < int(byCell.size()) && byCell[size_t(end)].first == byCell[size_t(start)].first)
            ++end;
        cells.insert(byCell[size_t(start)].first, { start, end });
        start = end;
    }

    std::vector<char> taken(points.size(), 0);
    std::vector<int> close;
    for (int first = 0; first < int(points.size()); ++first) {
        if (taken[size_t(first)])
            continue;
        taken[size_t(first)] = 1;
        const TMergePoint& head = points[size_t(first)];
        // A gap of 0 or less needs a distance under head.Half + other half + 7, which never
        // exceeds this reach. Example: with cell size 27, a head at (100, 100) with half 10 gives
        // reach 27 and cells 2 to 4 on each axis.
        const int reach = head.Half + largestHalf + kMergeSlack + 1;
        const qint64 left = CellOf(head.Pixel.x() - reach, cellSize);
        const qint64 right = CellOf(head.Pixel.x() + reach, cellSize);
        const qint64 top = CellOf(head.Pixel.y() - reach, cellSize);
        const qint64 bottom = CellOf(head.Pixel.y() + reach, cellSize);
        close.clear();
        for (qint64 column = left; column <= right; ++column)
            for (qint64 row = top; row <= bottom; ++row) {
                const auto cell = cells.constFind(CellKey(column, row));
                if (cell == cells.constEnd())
                    continue;
                for (int entry = cell->first; entry < cell->second; ++entry) {
                    const int other = byCell[size_t(entry)].second;
                    // Only later points still free can join; every earlier one has already headed
                    // or joined a group.
                    if (other > first && !taken[size_t(other)]
                        && MergeGap(head.Pixel, head.Half, points[size_t(other)].Pixel, points[size_t(other)].Half)
                            <= 0)
                        close.push_back(other);
                }
            }
        // The later points join in list order, so the colour blends as it would one by one.
        std::sort(close.begin(), close.end());
        TMergedGroup group { { first }, head.Color };
        for (int other : close) {
            taken[size_t(other)] = 1;
            group.Members.push_back(other);
            const QColor& color = points[size_t(other)].Color;
            // Each blend mixes the running colour with the newcomer at 50.
            if (color != group.Color)
                group.Color = BlendColors(group.Color, color, 50);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}
