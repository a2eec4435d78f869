#pragma once

#include "map/IMapLayer.h"

#include <QRect>

enum TMapControlType { mcUnknown, mcZoomIn, mcZoomOut, mcMoveLeft, mcMoveRight, mcMoveTop, mcMoveBottom };

// The on-map buttons, the top layer: zoom in and out at the top left, the
// four move arrows at the top right. The symbol of the button under the
// pointer is black, the others light grey.
class TMapControlsLayer : public IMapLayer
{
public:
    bool ShowZoomControl = true;
    bool ShowMoveControl = true;

    void SetPointer(const QPoint& pointer) { FPointer = pointer; }
    // The shown button at the pixel of a map that wide; mcUnknown when none.
    TMapControlType ButtonAt(const QPoint& pixel, int mapWidth) const;
    static QRect ButtonRect(TMapControlType button, int mapWidth);

    void Compose(QPainter& painter, const TMapViewport& view, const QPoint& panOffset) const override;

private:
    void PaintButton(QPainter& painter, TMapControlType button, int mapWidth) const;

    QPoint FPointer;
};
