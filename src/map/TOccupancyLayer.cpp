/*
 * Draws the band occupancy grid as translucent rectangles into a canvas sized to the view, and
 * shows it with a legend. Set stores a grid and builds the legend at once, but the cells appear
 * only after Repaint is called with the current viewport. Compose just draws the last painted
 * image, shifted by the pan offset, and then the legend. Clear drops grid and legend, and FShown
 * is what Repaint and Compose test.
 */
#include "map/TOccupancyLayer.h"

#include "core/Translation.h"
#include "map/LevelColors.h"
#include "map/LevelLegend.h"

#include <QPainter>

namespace {

constexpr int kAlpha = 140;
const QPoint kLegendAt(10, 160);

} // namespace

void TOccupancyLayer::Set(TOccupancyGrid grid)
{
    FGrid = std::move(grid);
    FShown = true;
    PaintLegend();
}

void TOccupancyLayer::Clear()
{
    FGrid = {};
    FShown = false;
    FLegend = QImage();
}

void TOccupancyLayer::Repaint(const TMapViewport& view)
{
    // The canvas is cleared on every call, even while hidden, and kept at least one pixel each way
    // so a view not laid out yet still gets a size.
    FLayer.Clear(QSize(std::max(view.Width, 1), std::max(view.Height, 1)));
    if (!FShown || !view.Defined())
        return;
    QPainter painter(&FLayer.PaintedOn());
    const TOccupancyArea& area = FGrid.Area;
    const QRect shown(0, 0, view.Width, view.Height);
    for (const TOccupancyCell& cell : FGrid.Cells) {
        // Cell corners come from the grid origin: column 3 with CellLon 0.01 starts 0.03 degrees
        // east of West, row 2 with CellLat 0.01 starts 0.02 degrees south of North.
        const double west = area.West + cell.Column * area.CellLon;
        const double north = area.North - cell.Row * area.CellLat;
        const QRect box(view.PixelOf(west, north), view.PixelOf(west + area.CellLon, north - area.CellLat));
        // A left edge of kUndefinedInt means the corner could not be placed; such cells and cells
        // wholly off screen are skipped.
        if (box.left() == kUndefinedInt || !box.intersects(shown))
            continue;
        QColor color = OccupancyColor(cell, FGrid.Measure);
        color.setAlpha(kAlpha);
        // The next cell starts where this one ends.
        painter.fillRect(box.adjusted(0, 0, -1, -1), color);
    }
}

void TOccupancyLayer::Compose(QPainter& painter, const TMapViewport&, const QPoint& panOffset) const
{
    if (!FShown)
        return;
    if (!FLayer.Image().isNull())
        painter.drawImage(panOffset, FLayer.Image());
    painter.drawImage(kLegendAt, FLegend);
}

void TOccupancyLayer::PaintLegend()
{
    if (FGrid.Measure == TOccupancyMeasure::StrongestLevel)
        FLegend = LevelLegend(TrText(QString::fromUtf8("Obsazenost pásma – nejsilnější úroveň")),
            QString::number(kLevelScaleLow), TrFormat(QStringLiteral("%d dBm"), { kLevelScaleHigh }), kAlpha);
    else
        FLegend = LevelLegend(TrText(QString::fromUtf8("Obsazenost pásma – počet zařízení")),
            QStringLiteral("1"), QStringLiteral("%1+").arg(kOccupancyDeviceScale), kAlpha);
}
