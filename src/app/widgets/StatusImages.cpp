/*
 * Draws the status icons into transparent square pixmaps with QPainter: a shaded lamp in the
 * status colour, and for the rotator codes a white ring, square or arrow over a blue lamp. Any
 * other code yields a fully transparent image of the requested size.
 */
#include "StatusImages.h"

#include "recording/TStatusPair.h"

#include <QPainter>
#include <QPainterPath>

namespace {

void DrawLamp(QPainter& painter, const QRectF& box, const QColor& color)
{
    // The light centre sits a fifth of the box up and left of the middle, with radius width/1.6:
    // in the 15 px box of a 16 px image it is 3 px off on each axis with a radius of about 9.4 px.
    QRadialGradient shine(box.center() - QPointF(box.width() / 5, box.height() / 5), box.width() / 1.6);
    shine.setColorAt(0, color.lighter(170));
    shine.setColorAt(1, color);
    painter.setPen(QPen(color.darker(160), 1));
    painter.setBrush(shine);
    painter.drawEllipse(box);
}

void DrawArrow(QPainter& painter, const QRectF& box, bool left)
{
    const qreal y = box.center().y();
    // One outline serves both directions by swapping tip and shaft end; the head line lies 40% of
    // the width from the tip and the shaft is a quarter of the height thick.
    const qreal tip = left ? box.left() + 2 : box.right() - 2;
    const qreal back = left ? box.right() - 2 : box.left() + 2;
    const qreal head = left ? tip + box.width() / 2.5 : tip - box.width() / 2.5;
    QPainterPath path;
    path.moveTo(tip, y);
    path.lineTo(head, box.top() + 2);
    path.lineTo(head, y - box.height() / 8);
    path.lineTo(back, y - box.height() / 8);
    path.lineTo(back, y + box.height() / 8);
    path.lineTo(head, y + box.height() / 8);
    path.lineTo(head, box.bottom() - 2);
    path.closeSubpath();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawPath(path);
}

} // namespace

QPixmap StatusImage(int code, int size)
{
    QPixmap image(size, size);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the 1 px outline on pixel centres, so antialiasing does not cut it
    // at the image edges.
    const QRectF box(0.5, 0.5, size - 1.0, size - 1.0);
    const QColor blue(30, 90, 200);
    switch (code) {
    case scDisconnected:
        DrawLamp(painter, box, QColor(200, 30, 30));
        break;
    case scNoData:
        DrawLamp(painter, box, QColor(240, 170, 0));
        break;
    case scWorking:
        DrawLamp(painter, box, QColor(40, 170, 40));
        break;
    case scRotatorToPosition:
        DrawLamp(painter, box, blue);
        painter.setPen(QPen(Qt::white, 1.5));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(box.center(), size / 4.0, size / 4.0);
        break;
    case scRotatorStanding:
        DrawLamp(painter, box, blue);
        painter.fillRect(
            QRectF(box.center() - QPointF(size / 5.0, size / 5.0), QSizeF(size / 2.5, size / 2.5)),
            Qt::white);
        break;
    case scRotatorLeft:
    case scRotatorRight:
        DrawLamp(painter, box, blue);
        DrawArrow(painter, box, code == scRotatorLeft);
        break;
    default:
        break;
    }
    return image;
}
