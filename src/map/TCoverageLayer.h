#pragma once

#include "map/ICoverageMap.h"
#include "map/IMapLayer.h"
#include "map/LevelColors.h"
#include "map/MapViewport.h"
#include "map/TLayerCanvas.h"

#include <QImage>
#include <QString>
#include <array>

class QPainter;

// The coverage trail over the tiles: a dot per observation in its level's
// colour (LevelColors), the strongest one ringed, a short tick towards the
// bearing where one was taken, and a legend of the scale. Stronger dots are
// drawn over weaker ones. The layer is painted into an image when the view or
// the trail changes and only composed on screen; dots come from pre-rendered
// images and those outside the view are skipped.
class TCoverageLayer : public IMapLayer
{
public:
    void Set(const QString& caption, std::vector<TCoverageDot> dots);
    void Clear();
    bool Empty() const { return FDots.empty(); }
    const std::vector<TCoverageDot>& Dots() const { return FDots; }
    // The index of the strongest dot (the first of equals); -1 without dots.
    int Strongest() const { return FStrongest; }
    // Rings the first dot at exactly that place; none without one.
    void SetHighlight(std::optional<std::pair<double, double>> latLon);
    int Highlight() const { return FHighlight; }

    void Repaint(const TMapViewport& view) override;
    // The trail shifted by a pan in progress; the legend stays put.
    void Compose(QPainter& painter, const TMapViewport& view, const QPoint& panOffset) const override;

private:
    void PaintDot(QPainter& painter, const QPoint& centre, int level);
    void PaintLegend();
    const QImage& DotImage(int level);

    QString FCaption;
    std::vector<TCoverageDot> FDots;
    // Dot indices from the weakest to the strongest: the order of painting.
    std::vector<int> FOrder;
    int FStrongest = -1;
    int FHighlight = -1;
    TLayerCanvas FLayer;
    QImage FLegend;
    std::array<QImage, kLevelScaleSteps> FDotImages;
};
