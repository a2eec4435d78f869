#pragma once

#include "map/IMapLayer.h"
#include "map/MapViewport.h"
#include "map/TLayerCanvas.h"
#include "map/TMapObjectList.h"

#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>

class QPainter;

// The two layers over the tiles: points (general and favourite, merged into
// numbered groups when merging is on) and drawings. Both are painted into
// images when the view or the objects change, and only composed on screen.
// Dots come from pre-rendered images, one per colour and radius; objects and
// labels outside the view are skipped before anything is drawn.
class TMapObjectLayers : public IMapLayer
{
public:
    TMapObjectLayers();

    TMapObjectList& Objects() { return FObjects; }
    const TMapObjectList& Objects() const { return FObjects; }

    bool ShowMapObjects = true;
    bool ShowObjectsLabel = true;
    bool ObjectMerging = false;
    // False while a bulk change is under way: Repaint does nothing then.
    bool CanPaint = true;

    // Places every object and paints both layers for the view.
    void Repaint(const TMapViewport& view) override;
    // Both layers onto the composed map, shifted by a pan in progress.
    void Compose(QPainter& painter, const TMapViewport& view, const QPoint& panOffset) const override;

    const QImage& PointsLayer() const { return FPoints.Image(); }
    const QImage& DrawingsLayer() const { return FDrawings.Image(); }

private:
    void PaintPoints(const TMapViewport& view);
    void PaintDrawings(const TMapViewport& view);
    void PaintSinglePoint(QPainter& painter, const TMapObject& point);
    void PaintGroup(QPainter& painter, const std::vector<const TMapObject*>& members, const QColor& color);
    void PaintDrawing(QPainter& painter, const TMapObject& drawing, const TMapViewport& view);
    void PaintDot(QPainter& painter, const QPoint& centre, const QColor& color, int radius);
    void PaintLabel(QPainter& painter, const QString& text, int x, int top) const;
    const QImage& Dot(const QColor& color, int radius);
    // The caption written on a transparent image; null for a blank one.
    const QImage& Label(const QString& text) const;

    TMapObjectList FObjects;
    TLayerCanvas FPoints;
    TLayerCanvas FDrawings;
    QRect FView;
    QFont FLabelFont;
    QFontMetrics FLabelMetrics;
    QHash<QPair<QRgb, int>, QImage> FDots;
    mutable QHash<QString, QImage> FLabels;
};
