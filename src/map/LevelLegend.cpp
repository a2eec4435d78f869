/*
 * Paints the level-scale legend into an image sized to the font. The title sits on top, then one
 * strip of colour per dBm step from low to high, then the two end texts below the bar, on one line
 * at its left and right.
 */
#include "map/LevelLegend.h"

#include "map/LevelColors.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

constexpr int kBarWidth = 213;
constexpr int kBarHeight = 10;

} // namespace

QImage LevelLegend(const QString& title, const QString& low, const QString& high, int alpha)
{
    QFont font;
    font.setPointSize(8);
    const QFontMetrics metrics(font);
    const int line = metrics.height();
    QImage legend(kBarWidth + 8, 2 * line + kBarHeight + 10, QImage::Format_ARGB32_Premultiplied);
    // The background is white with alpha 210, so the map shows faintly through the legend.
    legend.fill(QColor(255, 255, 255, 210));
    QPainter painter(&legend);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(
        QRect(4, 2, kBarWidth, line), Qt::AlignLeft, metrics.elidedText(title, Qt::ElideRight, kBarWidth));
    const QRect bar(4, line + 4, kBarWidth, kBarHeight);
    // The 71 steps share the 213-pixel bar at exactly 3 pixels each. Each strip's edges come from
    // integer division of the step index, so neighbouring strips meet with no gap.
    for (int step = 0; step < kLevelScaleSteps; ++step) {
        const int left = bar.left() + step * bar.width() / kLevelScaleSteps;
        const int right = bar.left() + (step + 1) * bar.width() / kLevelScaleSteps;
        QColor color = LevelColor(kLevelScaleLow + step);
        color.setAlpha(alpha);
        painter.fillRect(QRect(left, bar.top(), right - left, bar.height()), color);
    }
    painter.drawText(QRect(4, bar.bottom() + 3, kBarWidth, line), Qt::AlignLeft, low);
    painter.drawText(QRect(4, bar.bottom() + 3, kBarWidth, line), Qt::AlignRight, high);
    return legend;
}
