/*
 * Lays out the on-map buttons, paints them and maps a pixel back to the button under it.
 * ButtonRect gives each button a fixed rectangle: the zoom pair is measured from the left edge,
 * and the move arrows from the right edge by the map width. ButtonAt and PaintButton both use
 * ButtonRect, so the hit test and the painting always agree. Only groups whose Show flag is set
 * are hit-tested or painted. The symbol colour depends on the last point passed to SetPointer, so
 * that call should come before Compose.
 */
#include "map/TMapControlsLayer.h"

#include <QPainter>

namespace {

constexpr QRgb kSymbolActive = 0xFF000000;
constexpr QRgb kSymbolIdle = 0xFFBFBFBF;
constexpr TMapControlType kZoomButtons[] = { mcZoomIn, mcZoomOut };
constexpr TMapControlType kMoveButtons[] = { mcMoveTop, mcMoveBottom, mcMoveLeft, mcMoveRight };

} // namespace

// QRect built from two points includes both corners, so each button is 41 pixels square and
// neighbours share an edge row or column. For example, zoom in ends at y 50 where zoom out begins.
// With mapWidth 800, the top arrow covers x 710 to 750.
QRect TMapControlsLayer::ButtonRect(TMapControlType button, int mapWidth)
{
    const int w = mapWidth;
    switch (button) {
    case mcZoomIn:
        return QRect(QPoint(10, 10), QPoint(50, 50));
    case mcZoomOut:
        return QRect(QPoint(10, 50), QPoint(50, 90));
    case mcMoveTop:
        return QRect(QPoint(w - 90, 10), QPoint(w - 50, 50));
    case mcMoveBottom:
        return QRect(QPoint(w - 90, 90), QPoint(w - 50, 130));
    case mcMoveLeft:
        return QRect(QPoint(w - 130, 50), QPoint(w - 90, 90));
    case mcMoveRight:
        return QRect(QPoint(w - 50, 50), QPoint(w - 10, 90));
    default:
        return {};
    }
}

TMapControlType TMapControlsLayer::ButtonAt(const QPoint& pixel, int mapWidth) const
{
    // Buttons are tested in array order, so a pixel on a shared edge goes to the button tested
    // first: y 50 in the zoom column counts as zoom in.
    if (ShowZoomControl)
        for (TMapControlType button : kZoomButtons)
            if (ButtonRect(button, mapWidth).contains(pixel))
                return button;
    if (ShowMoveControl)
        for (TMapControlType button : kMoveButtons)
            if (ButtonRect(button, mapWidth).contains(pixel))
                return button;
    // Also the result when a pixel falls only inside a button whose group is hidden.
    return mcUnknown;
}

void TMapControlsLayer::Compose(QPainter& painter, const TMapViewport& view, const QPoint&) const
{
    // Save and restore keep the antialiasing hint, pen and brush set here from reaching layers
    // composed afterwards.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (ShowZoomControl)
        for (TMapControlType button : kZoomButtons)
            PaintButton(painter, button, view.Width);
    if (ShowMoveControl)
        for (TMapControlType button : kMoveButtons)
            PaintButton(painter, button, view.Width);
    painter.restore();
}

void TMapControlsLayer::PaintButton(QPainter& painter, TMapControlType button, int mapWidth) const
{
    const QRect r = ButtonRect(button, mapWidth);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(r, 5, 5);
    // FPointer starts at (0, 0), which lies in no button, so every symbol is grey until SetPointer
    // moves it onto one.
    painter.setBrush(QColor::fromRgba(r.contains(FPointer) ? kSymbolActive : kSymbolIdle));
    const int l = r.left();
    const int t = r.top();
    // right() and bottom() are inclusive, so for these 41-pixel buttons they equal left + 40 and
    // top + 40.
    const int rr = r.right();
    const int b = r.bottom();
    switch (button) {
    case mcZoomIn:
        painter.drawRect(QRect(QPoint(l + 18, t + 8), QPoint(l + 22, b - 8)));
        // Zoom in adds the vertical bar, from x l+18..l+22 and y t+8..t+32, then falls through to
        // the horizontal bar it shares with zoom out, which forms the plus.
        [[fallthrough]];
    case mcZoomOut:
        painter.drawRect(QRect(QPoint(l + 8, t + 18), QPoint(rr - 8, t + 22)));
        break;
    case mcMoveTop:
        // A notched arrow: the tip sits 6 pixels inside the edge it points to, the two base
        // corners sit 6 pixels inside the opposite corners, and the notch lies between them. It is
        // filled with the symbol brush and has no outline.
        painter.drawPolygon(
            QPolygon({ { l + 20, t + 6 }, { rr - 6, b - 6 }, { l + 20, t + 26 }, { l + 6, b - 6 } }));
        break;
    case mcMoveBottom:
        painter.drawPolygon(
            QPolygon({ { l + 20, b - 6 }, { l + 6, t + 6 }, { l + 20, t + 14 }, { rr - 6, t + 6 } }));
        break;
    case mcMoveLeft:
        painter.drawPolygon(
            QPolygon({ { l + 6, t + 20 }, { rr - 6, t + 6 }, { l + 26, t + 20 }, { rr - 6, b - 6 } }));
        break;
    case mcMoveRight:
        painter.drawPolygon(
            QPolygon({ { rr - 6, t + 20 }, { l + 6, b - 6 }, { l + 14, t + 20 }, { l + 6, t + 6 } }));
        break;
    default:
        break;
    }
}
