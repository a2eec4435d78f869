#pragma once

#include "core/Geodesy.h"
#include "map/IMapLayer.h"

// The GPS position: a red dot with a black rim, over the map objects; it
// moves with a pan drag.
class TGpsMarkerLayer : public IMapLayer
{
public:
    // An invalid position clears it.
    void SetPosition(double lonDec, double latDec);
    double LonDec() const { return FLonDec; }
    double LatDec() const { return FLatDec; }
    bool Visible = false;

    void Compose(QPainter& painter, const TMapViewport& view, const QPoint& panOffset) const override;

private:
    double FLonDec = kGeodesyFailure;
    double FLatDec = kGeodesyFailure;
};
