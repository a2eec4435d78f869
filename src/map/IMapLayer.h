#pragma once

#include "map/MapViewport.h"

#include <QPoint>

class QPainter;

// One layer of the map over its tiles: occupancy, coverage, map objects and
// drawings, the GPS marker, texts and scale bar, the on-map controls. The
// map keeps them in one ordered list and composes them in that order, each
// over the ones before it. A layer that costs work paints its picture in
// Repaint, when the view or its content changes, and only puts it on the
// screen in Compose; a cheap one draws straight in Compose.
class IMapLayer
{
public:
    virtual ~IMapLayer() = default;
    // The view or the layer's content changed.
    virtual void Repaint(const TMapViewport&) { }
    // The layer onto the map as the view is now; panOffset is the pan drag
    // in progress, which moves what lies on the ground and leaves the
    // screen's furniture put.
    virtual void Compose(QPainter& painter, const TMapViewport& view, const QPoint& panOffset) const = 0;
};
