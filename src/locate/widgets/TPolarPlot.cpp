/*
 * Draws the level of a device's sweep points against bearing on a polar chart. SetPoints stores
 * the points and the best point, then schedules a repaint. paintEvent draws, in order: level
 * rings, the four quarter spokes with their initials, the heard points joined in their order, and
 * the red ray of the best bearing. At maps a bearing and a level to screen coordinates: the level
 * picks the distance from the centre and the bearing picks the direction.
 */
#include "locate/widgets/TPolarPlot.h"

#include "core/Translation.h"
#include "locate/BearingObservation.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The level drawn at the centre, in dBm; kRimLevel is the level drawn at the rim.
constexpr int kCentreLevel = -100;
constexpr int kRimLevel = -30;

// Where a point is drawn: its observation's bearing, or the rotator's
// position when the observation had none.
double DrawnBearing(const TSweepPoint& point)
{
    return HasBearing(point.Azimut) ? BearingDegrees(point.Azimut) : point.RotatorPosition;
}

QPointF At(const QPointF& centre, double radius, double bearing, int level)
{
    // The level's share of the radius, clamped: -65 dBm gives (35 / 70) = 0.5, so half the radius.
    // Anything at or below -100 sits at the centre, and anything at or above -30 sits on the rim.
    const double share = std::clamp((level - kCentreLevel) / double(kRimLevel - kCentreLevel), 0.0, 1.0);
    const double angle = bearing * std::numbers::pi / 180;
    // Screen y grows downward, so 0° maps to (0, -1), which is straight up, and 90° maps to (1,
    // 0), to the right. This makes bearings run clockwise from north.
    return centre + QPointF(std::sin(angle), -std::cos(angle)) * radius * share;
}

} // namespace

TPolarPlot::TPolarPlot(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("pltSweep"));
    setMinimumSize(200, 200);
}

void TPolarPlot::SetPoints(const std::vector<TSweepPoint>& points, const std::optional<TSweepPoint>& best)
{
    FPoints = points;
    FBest = best;
    update();
}

void TPolarPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().base());
    const QPointF centre = QRectF(rect()).center();
    // The 20-pixel margin leaves room for the quarter letters, which are drawn at radius + 12.
    const double radius = std::min(width(), height()) / 2.0 - 20;
    painter.setPen(QPen(palette().mid().color(), 1));
    // Rings are drawn at -90, -70, -50 and -30 dBm, which gives 1/7, 3/7, 5/7 and all of the
    // radius.
    for (int level = -90; level <= kRimLevel; level += 20) {
        const double r = radius * (level - kCentreLevel) / double(kRimLevel - kCentreLevel);
        painter.drawEllipse(centre, r, r);
    }
    // The initials of the quarters' names: a single letter would stand for
    // another quarter in another language ("S" is north in Czech).
    const QString quarters[] = { TrText(QStringLiteral("sever")).left(1).toUpper(),
        TrText(QStringLiteral("východ")).left(1).toUpper(), TrText(QStringLiteral("jih")).left(1).toUpper(),
        TrText(QStringLiteral("západ")).left(1).toUpper() };
    for (int quarter = 0; quarter < 4; ++quarter) {
        const QPointF rim = At(centre, radius, quarter * 90, kRimLevel);
        painter.drawLine(centre, rim);
        const QPointF label = At(centre, radius + 12, quarter * 90, kRimLevel);
        painter.drawText(QRectF(label.x() - 8, label.y() - 8, 16, 16), Qt::AlignCenter, quarters[quarter]);
    }
    QPainterPath pattern;
    bool first = true;
    // Points not heard get neither a dot nor a place on the path. The path joins heard points in
    // list order and is left open.
    for (const TSweepPoint& point : FPoints) {
        if (!point.Heard)
            continue;
        const QPointF p = At(centre, radius, DrawnBearing(point), point.Level);
        if (first)
            pattern.moveTo(p);
        else
            pattern.lineTo(p);
        first = false;
        painter.setBrush(palette().text());
        painter.drawEllipse(p, 2.5, 2.5);
    }
    // With no brush, the pattern path is only stroked and not filled.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(palette().text().color(), 1.5));
    painter.drawPath(pattern);
    if (FBest) {
        painter.setPen(QPen(Qt::red, 2.5));
        // The best ray always reaches the rim, whatever the best point's level.
        painter.drawLine(centre, At(centre, radius, DrawnBearing(*FBest), kRimLevel));
    }
}
