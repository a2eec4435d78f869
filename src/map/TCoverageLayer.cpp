/*
 * Keeps the trail's dots and a painting order of their indices from the weakest to the strongest,
 * rebuilt with the strongest index on each Set. Repaint turns the dots into pixels once and paints
 * ticks, then dots in that order, then the two rings onto a TLayerCanvas. Compose only copies that
 * canvas and the legend. A new Set or SetHighlight shows only after the next Repaint.
 */
#include "map/TCoverageLayer.h"

#include "core/Translation.h"
#include "map/LevelLegend.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

namespace {

// The dot image is 2 * 5 + 3 = 13 pixels wide, and its ellipse of radius 5 sits at 6.5 inside it.
constexpr int kDotRadius = 5;
constexpr int kStrongestRadius = 9;
constexpr int kStrongestWidth = 3;
constexpr int kHighlightRadius = 13;
constexpr int kTickLength = 16;
// Reach of a dot with its marks round the centre, for the visibility test.
constexpr int kDotReach = kTickLength + 2;
const QPoint kLegendAt(10, 100);

// An x of kUndefinedInt marks a place that PixelOf could not map, and such a dot is never drawn.
bool InView(const QPoint& pixel, const TMapViewport& view)
{
    return pixel.x() != kUndefinedInt && pixel.x() > -kDotReach && pixel.y() > -kDotReach
        && pixel.x() < view.Width + kDotReach && pixel.y() < view.Height + kDotReach;
}

} // namespace

void TCoverageLayer::Set(const QString& caption, std::vector<TCoverageDot> dots)
{
    FCaption = caption;
    FDots = std::move(dots);
    // Levels {-70, -90, -70} give the order {1, 0, 2}. The stable sort keeps equal levels in input
    // order, so the later of two equals is painted on top.
    FOrder.resize(FDots.size());
    std::iota(FOrder.begin(), FOrder.end(), 0);
    std::stable_sort(FOrder.begin(), FOrder.end(),
        [this](int a, int b) { return FDots[size_t(a)].Level < FDots[size_t(b)].Level; });
    FStrongest = -1;
    // The strict comparison keeps the first of equals. With the levels above, the strongest is 0.
    for (size_t i = 0; i < FDots.size(); ++i)
        if (FStrongest < 0 || FDots[i].Level > FDots[size_t(FStrongest)].Level)
            FStrongest = int(i);
    // The old index would point into the replaced dots, so the highlight is reset.
    FHighlight = -1;
    PaintLegend();
}

void TCoverageLayer::Clear()
{
    // Set paints a legend even for no dots, so that image is freed here.
    Set(QString(), {});
    FLegend = QImage();
}

void TCoverageLayer::SetHighlight(std::optional<std::pair<double, double>> latLon)
{
    FHighlight = -1;
    if (!latLon)
        return;
    // The coordinates are compared exactly, so only values equal to a dot's stored ones match,
    // such as values read from Dots().
    const auto found = std::find_if(FDots.begin(), FDots.end(),
        [&](const TCoverageDot& dot) { return dot.Lat == latLon->first && dot.Lon == latLon->second; });
    if (found != FDots.end())
        FHighlight = int(found - FDots.begin());
}

void TCoverageLayer::Repaint(const TMapViewport& view)
{
    // The canvas is cleared before any early return, so an emptied trail or an undefined view
    // leaves nothing from before. It is at least 1×1, so it never becomes a null image.
    FLayer.Clear(QSize(std::max(view.Width, 1), std::max(view.Height, 1)));
    if (FDots.empty() || !view.Defined())
        return;
    QPainter painter(&FLayer.PaintedOn());
    painter.setRenderHint(QPainter::Antialiasing);
    // The pixels are computed once and shared by the ticks, the dots and the rings.
    std::vector<QPoint> pixels(FDots.size());
    for (size_t i = 0; i < FDots.size(); ++i)
        pixels[i] = view.PixelOf(FDots[i].Lon, FDots[i].Lat);
    // Ticks first, so that no tick crosses a dot; stroked in one call (a
    // line each costs the painter more than the stroke does).
    std::vector<QLineF> ticks;
    for (size_t i = 0; i < FDots.size(); ++i) {
        if (!FDots[i].Bearing || !InView(pixels[i], view))
            continue;
        // The bearing is in degrees from north, clockwise. Screen y grows downward, so y takes
        // -cos: 0° points up to (0, -16) and 90° points right to (16, 0).
        const double angle = *FDots[i].Bearing * std::numbers::pi / 180;
        ticks.emplace_back(QPointF(pixels[i]),
            QPointF(pixels[i]) + QPointF(kTickLength * std::sin(angle), -kTickLength * std::cos(angle)));
    }
    painter.setPen(QPen(QColor(0, 0, 0, 200), 2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(ticks.data(), int(ticks.size()));
    // Following FOrder paints stronger dots over weaker ones.
    for (int index : FOrder)
        if (InView(pixels[size_t(index)], view))
            PaintDot(painter, pixels[size_t(index)], FDots[size_t(index)].Level);
    const auto ring = [&](int index, int radius, const QColor& color) {
        if (index < 0 || !InView(pixels[size_t(index)], view))
            return;
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(color, kStrongestWidth));
        painter.drawEllipse(QPointF(pixels[size_t(index)]), radius, radius);
    };
    // The highlight ring is drawn last and is wider (13 against 9), so both rings stay visible
    // when they circle the same dot.
    ring(FStrongest, kStrongestRadius, Qt::black);
    ring(FHighlight, kHighlightRadius, QColor(230, 0, 0));
}

void TCoverageLayer::Compose(QPainter& painter, const TMapViewport&, const QPoint& panOffset) const
{
    // Without dots there is no legend either.
    if (FDots.empty())
        return;
    // The image is null until the first Repaint.
    if (!FLayer.Image().isNull())
        painter.drawImage(panOffset, FLayer.Image());
    painter.drawImage(kLegendAt, FLegend);
}

void TCoverageLayer::PaintDot(QPainter& painter, const QPoint& centre, int level)
{
    const QImage& dot = DotImage(level);
    // The 6-pixel offset puts the image's centre of 6.5 at the middle of the centre pixel.
    painter.drawImage(QPoint(centre.x() - kDotRadius - 1, centre.y() - kDotRadius - 1), dot);
}

const QImage& TCoverageLayer::DotImage(int level)
{
    // Levels outside the scale share the image of the nearest end, so a level below kLevelScaleLow
    // is drawn in the colour of kLevelScaleLow.
    const int clamped = std::clamp(level, kLevelScaleLow, kLevelScaleHigh);
    QImage& dot = FDotImages[size_t(clamped - kLevelScaleLow)];
    // Each level's image is rendered on first use and then reused by every later repaint.
    if (dot.isNull()) {
        const int side = 2 * kDotRadius + 3;
        dot = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        dot.fill(Qt::transparent);
        QPainter painter(&dot);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 0, 0, 160), 1));
        painter.setBrush(LevelColor(clamped));
        painter.drawEllipse(QPointF(kDotRadius + 1.5, kDotRadius + 1.5), kDotRadius, kDotRadius);
    }
    return dot;
}

void TCoverageLayer::PaintLegend()
{
    FLegend = LevelLegend(
        FCaption, QString::number(kLevelScaleLow), TrFormat(QStringLiteral("%d dBm"), { kLevelScaleHigh }));
}
