/*
 * Keeps one position, and its Compose draws it straight onto the screen with no canvas of its own.
 */
#include "map/TGpsMarkerLayer.h"

#include <QPainter>

namespace {
constexpr int kRadius = 8;
}

void TGpsMarkerLayer::SetPosition(double lonDec, double latDec)
{
    const bool valid = IsValidLonDec(lonDec) && IsValidLatDec(latDec);
    // An invalid position sets both coordinates to kGeodesyFailure.
    FLonDec = valid ? lonDec : kGeodesyFailure;
    FLatDec = valid ? latDec : kGeodesyFailure;
}

void TGpsMarkerLayer::Compose(QPainter& painter, const TMapViewport& view, const QPoint& panOffset) const
{
    if (!Visible)
        return;
    const QPoint at = view.PixelOf(FLonDec, FLatDec);
    // A position with no pixel draws nothing.
    if (at.x() == kUndefinedInt)
        return;
    // Save and restore keep this pen, brush and render hint from reaching the layers drawn after
    // it.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(QColor(255, 0, 0));
    painter.drawEllipse(at + panOffset, kRadius, kRadius);
    painter.restore();
}
