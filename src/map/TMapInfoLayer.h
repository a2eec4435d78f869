#pragma once

#include "core/Geodesy.h"
#include "map/IMapLayer.h"

#include <QRect>

// The map's texts and marks that stay put on the screen: the mouse position
// at the bottom right, the attribution under it, the scale bar at the
// bottom left and the rectangle of an area selection in progress.
class TMapInfoLayer : public IMapLayer
{
public:
    bool ShowCoordinates = true;
    // The position under the pointer; kGeodesyFailure shows none (off the
    // map, or while a pan drag moves it).
    void SetMousePosition(double lonDec, double latDec);
    // A null rectangle shows no selection.
    void SetSelection(const QRect& selection) { FSelection = selection; }

    void Compose(QPainter& painter, const TMapViewport& view, const QPoint& panOffset) const override;

private:
    void PaintCoordinates(QPainter& painter, const TMapViewport& view) const;
    void PaintScaleBar(QPainter& painter, const TMapViewport& view) const;

    double FMouseLonDec = kGeodesyFailure;
    double FMouseLatDec = kGeodesyFailure;
    QRect FSelection;
};
