#pragma once

#include "map/IMapLayer.h"
#include "map/OccupancyGrid.h"
#include "map/TLayerCanvas.h"

#include <QImage>

class QPainter;

// The band occupancy grid over the tiles, translucent and under every other
// layer, with a legend of its measure. Painted into an image when the view or
// the grid changes; only cells in view are drawn.
class TOccupancyLayer : public IMapLayer
{
public:
    void Set(TOccupancyGrid grid);
    void Clear();
    bool Empty() const { return !FShown; }
    const TOccupancyGrid& Grid() const { return FGrid; }
    // The cells as last painted, without the legend.
    const QImage& Image() const { return FLayer.Image(); }

    void Repaint(const TMapViewport& view) override;
    void Compose(QPainter& painter, const TMapViewport& view, const QPoint& panOffset) const override;

private:
    void PaintLegend();

    TOccupancyGrid FGrid;
    bool FShown = false;
    TLayerCanvas FLayer;
    QImage FLegend;
};
