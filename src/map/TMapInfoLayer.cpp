/*
 * Paints the map's screen-fixed overlay in one Compose call. It draws the pointer coordinates, the
 * attribution at the bottom right, the scale bar at the bottom left and the selection rectangle.
 * The coordinates come from SetMousePosition and the selection from SetSelection. Both are kept as
 * state until the next Compose.
 */
#include "map/TMapInfoLayer.h"

#include "core/Translation.h"
#include "map/MapFont.h"
#include "map/MapScaleBar.h"

#include <QLocale>
#include <QPainter>

void TMapInfoLayer::SetMousePosition(double lonDec, double latDec)
{
    FMouseLonDec = lonDec;
    FMouseLatDec = latDec;
}

void TMapInfoLayer::Compose(QPainter& painter, const TMapViewport& view, const QPoint&) const
{
    // Everything is drawn between save and restore, so fonts and pens set here do not reach later
    // layers.
    painter.save();
    PaintCoordinates(painter, view);
    painter.setFont(MapFont(true));
    painter.setPen(Qt::black);
    const QString attribution = TrText(QStringLiteral("© Contributors OpenStreetMap"));
    // The metrics are read after the bold font is set, so width and height match the drawn
    // attribution.
    const QFontMetrics bold = painter.fontMetrics();
    const int attributionWidth = bold.horizontalAdvance(attribution);
    // The attribution sits 5 pixels from the right and bottom edges; the coordinates are placed
    // one line above it.
    painter.drawText(QRect(view.Width - attributionWidth - 5, view.Height - bold.height() - 5,
                         attributionWidth, bold.height()),
        Qt::TextSingleLine, attribution);
    // The scale bar label is drawn with the black pen already set for the attribution.
    PaintScaleBar(painter, view);
    if (!FSelection.isNull()) {
        painter.setPen(QPen(Qt::red, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(FSelection);
    }
    painter.restore();
}

void TMapInfoLayer::PaintCoordinates(QPainter& painter, const TMapViewport& view) const
{
    // Either coordinate being invalid, such as the kGeodesyFailure default, hides the text.
    if (!ShowCoordinates || !IsValidLonDec(FMouseLonDec) || !IsValidLatDec(FMouseLatDec))
        return;
    const QLocale locale = QLocale::system();
    // Latitude comes first, with six decimals and the system locale's decimal separator.
    const QString text = QStringLiteral("%1  %2").arg(
        locale.toString(FMouseLatDec, 'f', 6), locale.toString(FMouseLonDec, 'f', 6));
    painter.setFont(MapFont(true));
    painter.setPen(Qt::black);
    const QFontMetrics metrics = painter.fontMetrics();
    const int textWidth = metrics.horizontalAdvance(text);
    // The text's top is two line heights plus 5 pixels above the bottom, so it sits directly over
    // the attribution line.
    painter.drawText(QRect(view.Width - textWidth - 5, view.Height - 2 * metrics.height() - 5, textWidth,
                         metrics.height()),
        Qt::TextSingleLine, text);
}

void TMapInfoLayer::PaintScaleBar(QPainter& painter, const TMapViewport& view) const
{
    const TMapScaleBar bar = MapScaleBar(view.MetersPerPixel);
    // No bar is drawn when MapScaleBar yields no positive length, or when the zoom is invalid.
    if (bar.Meters <= 0 || !IsValidZoom(view.Zoom))
        return;
    const int x = 5;
    const int y = view.Height - 5;
    painter.setFont(MapFont(false));
    const QFontMetrics plain = painter.fontMetrics();
    painter.drawText(QPoint(x + 6, y - plain.height() - 4 + plain.ascent()), bar.Label);
    painter.setPen(QPen(Qt::black, 2));
    // A bracket: 16-pixel ticks at both ends joined along the baseline 5 pixels above the bottom.
    // The label is placed 6 pixels right of the left tick, just above the baseline.
    painter.drawPolyline(
        QPolygon({ { x, y - 16 }, { x, y }, { x + bar.LengthPx, y }, { x + bar.LengthPx, y - 16 } }));
}
