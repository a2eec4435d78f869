/*
 * Renders the map objects into two cached images, one for points and one for drawings, and copies
 * them onto the map. Repaint is the only painter. It clears both canvases, has the object list
 * compute every object's pixel for the view, then paints points (alone or merged into numbered
 * groups) and drawings. Compose only blits the two images, shifted by the pan offset. FView, set
 * in Repaint, is the rectangle all visibility tests use. Dot images are cached by colour and
 * radius and label images by text, so repeated dots and captions are rendered once.
 */
#include "TMapObjectLayers.h"

#include "map/MapColors.h"
#include "map/MapObjectGeometry.h"
#include "map/PointMerge.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Dots and circle drawings are drawn as 20-sided polygons.
constexpr int kPolygonSides = 20;
constexpr int kGroupRadius = 12;
constexpr double kGradientReach = 5;
// Upper bound on cached label images before the label cache is emptied.
constexpr qsizetype kMaxKeptLabels = 5000;
const QString kCaptionJoint = QStringLiteral("|;|");

int Trunc(double value)
{
    // Truncates toward zero, unlike floor: -2.5 gives -2.
    return int(std::trunc(value));
}

// Half of a point's size for merging and the visibility test.
int HalfOf(const TMapObject& point)
{
    // Radius 5 gives 2; an image 17 pixels wide gives 8.
    return point.Image.isNull() ? Trunc(point.Radius / 2.0) : Trunc(point.Image.width() / 2.0);
}

QPolygonF CirclePolygon(const QPointF& centre, double radius)
{
    QPolygonF polygon;
    for (int side = 0; side < kPolygonSides; ++side) {
        // Vertices every 18 degrees, starting at the point to the right of the centre.
        const double angle = 2 * std::numbers::pi * side / kPolygonSides;
        polygon << QPointF(centre.x() + radius * std::cos(angle), centre.y() + radius * std::sin(angle));
    }
    return polygon;
}

bool MeetsView(const QRect& box, const QRect& view)
{
    // Only the view's right and bottom are read, because FView always starts at (0, 0). A box
    // touching an edge still counts as meeting the view.
    return !(box.left() > view.right() || box.right() < 0 || box.top() > view.bottom() || box.bottom() < 0);
}

// The outline through the points, closed, cut to the view: corners far off
// screen never reach the painter.
void StrokeClipped(QPainter& painter, const QPolygonF& outline, const QRectF& view, bool closed)
{
    // A closed outline adds the segment from the last point back to the first. An open one of n
    // points has n - 1 segments, so an empty open outline gives -1 and no iterations.
    const int segments = closed ? int(outline.size()) : int(outline.size()) - 1;
    for (int i = 0; i < segments; ++i) {
        const std::optional<QLineF> part = ClipSegment(QLineF(outline[i], outline[(i + 1) % outline.size()]), view);
        // A segment that ClipSegment returns nothing for is skipped.
        if (part)
            painter.drawLine(*part);
    }
}

} // namespace

namespace {

QFont LabelFont()
{
    QFont font;
    font.setPointSize(9);
    font.setBold(true);
    return font;
}

} // namespace

// FLabelFont is declared before FLabelMetrics, so it is built first and the metrics measure the
// finished font.
TMapObjectLayers::TMapObjectLayers()
    : FLabelFont(LabelFont())
    , FLabelMetrics(FLabelFont)
{
}

void TMapObjectLayers::Repaint(const TMapViewport& view)
{
    if (!CanPaint)
        return;
    // Canvases are at least 1 by 1 pixel even for an empty view.
    const QSize size(std::max(view.Width, 1), std::max(view.Height, 1));
    // Both canvases are cleared before the early return, so hiding objects or losing the view also
    // wipes what was painted before.
    FPoints.Clear(size);
    FDrawings.Clear(size);
    FView = QRect(0, 0, view.Width, view.Height);
    if (!ShowMapObjects || !view.Defined())
        return;
    // Place must run before painting, since every paint step reads the X and Y it writes.
    FObjects.Place(view);
    PaintPoints(view);
    PaintDrawings(view);
}

void TMapObjectLayers::Compose(QPainter& painter, const TMapViewport&, const QPoint& panOffset) const
{
    // Points go down first, so drawings lie over them.
    if (!FPoints.Image().isNull())
        painter.drawImage(panOffset, FPoints.Image());
    if (!FDrawings.Image().isNull())
        painter.drawImage(panOffset, FDrawings.Image());
}

void TMapObjectLayers::PaintPoints(const TMapViewport&)
{
    std::vector<const TMapObject*> shown;
    // Only visible general and favourite objects that Place gave a pixel are painted here.
    for (const auto& object : FObjects.Items())
        if (object->Visible && (object->Kind == mokGeneral || object->Kind == mokPOI) && object->X != kUndefinedInt)
            shown.push_back(object.get());
    if (shown.empty())
        return;
    QPainter painter(&FPoints.PaintedOn());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(FLabelFont);
    painter.setPen(Qt::black);
    if (!ObjectMerging) {
        for (const TMapObject* point : shown)
            PaintSinglePoint(painter, *point);
        return;
    }
    // Each point's position, half size and colour are handed to MergeClosePoints. The groups it
    // returns hold indices into shown.
    std::vector<TMergePoint> merging;
    merging.reserve(shown.size());
    for (const TMapObject* point : shown)
        merging.push_back({ QPoint(point->X, point->Y), HalfOf(*point), point->Color });
    // One buffer is reused for every group's members.
    std::vector<const TMapObject*> members;
    for (const TMergedGroup& group : MergeClosePoints(merging)) {
        // A group of one is painted as an ordinary point.
        if (group.Members.size() == 1) {
            PaintSinglePoint(painter, *shown[size_t(group.Members.front())]);
            continue;
        }
        members.clear();
        for (int index : group.Members)
            members.push_back(shown[size_t(index)]);
        PaintGroup(painter, members, group.Color);
    }
}

void TMapObjectLayers::PaintSinglePoint(QPainter& painter, const TMapObject& point)
{
    const QSize extent = point.Image.isNull() ? QSize(2 * point.Radius, 2 * point.Radius) : point.Image.size();
    // The box is centred on the point. A dot's box spans twice its radius, and an image's box is
    // the image size.
    const QRect box(point.X - extent.width() / 2, point.Y - extent.height() / 2, extent.width(), extent.height());
    if (!MeetsView(box, FView))
        return;
    int labelOffset = point.Radius;
    if (!point.Image.isNull()) {
        painter.drawImage(QPoint(point.X - Trunc(point.Image.width() / 2.0), point.Y - Trunc(point.Image.height() / 2.0)),
            point.Image);
        // The label starts two thirds down an image: 30 pixels high gives Trunc(19.8) = 19. A
        // dot's label starts at its radius below the centre.
        labelOffset = Trunc(point.Image.height() * 0.66);
    } else {
        PaintDot(painter, QPoint(point.X, point.Y), point.Color, point.Radius);
    }
    if (ShowObjectsLabel)
        PaintLabel(painter, point.Caption(), point.X, point.Y + labelOffset);
}

void TMapObjectLayers::PaintGroup(
    QPainter& painter, const std::vector<const TMapObject*>& members, const QColor& color)
{
    const TMapObject& head = *members.front();
    const int lineHeight = FLabelMetrics.height();
    // A group is shown at its first member's position, with the group's colour and a fixed radius
    // of 12.
    const QRect dotBox(head.X - kGroupRadius, head.Y - kGroupRadius, 2 * kGroupRadius, 2 * kGroupRadius);
    const bool dotShown = MeetsView(dotBox, FView);
    if (dotShown) {
        PaintDot(painter, QPoint(head.X, head.Y), color, kGroupRadius);
        const QString count = QString::number(members.size());
        const QSize extent = FLabelMetrics.size(Qt::TextSingleLine, count);
        // The member count is centred on the dot.
        painter.drawText(QRect(head.X - Trunc(extent.width() / 2.0), head.Y - Trunc(extent.height() / 2.0),
                             extent.width(), extent.height()),
            Qt::TextSingleLine, count);
    }
    if (!ShowObjectsLabel)
        return;
    // Only the lines that fall into the view are written.
    const int firstTop = head.Y + kGroupRadius;
    const int from = std::max(0, (FView.top() - lineHeight - firstTop) / std::max(lineHeight, 1));
    for (size_t line = size_t(from); line < members.size(); ++line) {
        const int top = firstTop + int(line) * lineHeight;
        // Lines only move down, so the first one below the view ends the loop.
        if (top > FView.bottom())
            break;
        PaintLabel(painter, members[line]->Caption(), head.X, top);
    }
}

void TMapObjectLayers::PaintDot(QPainter& painter, const QPoint& centre, const QColor& color, int radius)
{
    const QImage& dot = Dot(color, radius);
    // The dot image has a 2-pixel margin around the circle, so subtracting radius + 2 puts its
    // centre on the point.
    const int offset = radius + 2;
    painter.drawImage(QPoint(centre.x() - offset, centre.y() - offset), dot);
}

const QImage& TMapObjectLayers::Dot(const QColor& color, int radius)
{
    // The key takes only the RGB part of the colour, so alpha does not split the cache. An invalid
    // colour falls back to white.
    const QPair<QRgb, int> key(color.isValid() ? color.rgb() : qRgb(255, 255, 255), radius);
    auto found = FDots.find(key);
    if (found != FDots.end())
        return *found;
    // Radius 12 gives a 29-pixel image with the centre at 14.5, the middle of pixel 14. A negative
    // radius still gives a 5-pixel image.
    const int side = 2 * std::max(radius, 0) + 5;
    QImage dot(side, side, QImage::Format_ARGB32_Premultiplied);
    dot.fill(Qt::transparent);
    QPainter painter(&dot);
    painter.setRenderHint(QPainter::Antialiasing);
    // The dot's pixel is the centre of the image's pixel radius + 2.
    const QPointF centre(radius + 2.5, radius + 2.5);
    QRadialGradient gradient(centre, kGradientReach);
    // The gradient runs from the lightened colour at the centre to the base colour 5 pixels out.
    // It is reflected beyond that, so larger dots show repeating bands.
    gradient.setSpread(QGradient::ReflectSpread);
    gradient.setColorAt(0, LightenColor(color, 40));
    gradient.setColorAt(1, QColor::fromRgb(key.first));
    painter.setBrush(gradient);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawPolygon(CirclePolygon(centre, radius));
    painter.end();
    return *FDots.insert(key, dot);
}

void TMapObjectLayers::PaintLabel(QPainter& painter, const QString& text, int x, int top) const
{
    const int height = FLabelMetrics.height();
    // The vertical test comes before Label, so captions above or below the view are never rendered
    // into images.
    if (top > FView.bottom() || top + height < 0)
        return;
    const QImage& label = Label(text);
    if (label.isNull())
        return;
    const int left = x - Trunc(label.width() / 2.0);
    // The horizontal test needs the label's width, so it can only follow Label. The label is
    // centred on x.
    if (left > FView.right() || left + label.width() < 0)
        return;
    painter.drawImage(QPoint(left, top), label);
}

const QImage& TMapObjectLayers::Label(const QString& text) const
{
    // Label is const but fills the mutable cache.
    auto found = FLabels.find(text);
    if (found != FLabels.end())
        return *found;
    // Each label is written once and then only copied; a list that keeps
    // changing starts afresh.
    if (FLabels.size() >= kMaxKeptLabels)
        FLabels.clear();
    QImage label;
    // Empty or all-whitespace text gets a null image, which is cached too so the test is not
    // repeated.
    const bool blank = std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    if (!blank) {
        label = QImage(FLabelMetrics.horizontalAdvance(text), FLabelMetrics.height(),
            QImage::Format_ARGB32_Premultiplied);
        label.fill(Qt::transparent);
        QPainter painter(&label);
        painter.setFont(FLabelFont);
        painter.setPen(Qt::black);
        // Text is drawn at the ascent, so its top lines up with the image top.
        painter.drawText(QPoint(0, FLabelMetrics.ascent()), text);
    }
    return *FLabels.insert(text, label);
}

void TMapObjectLayers::PaintDrawings(const TMapViewport& view)
{
    std::vector<const TMapObject*> shown;
    // Only visible drawings with a placed pixel are painted, in list order, so later ones cover
    // earlier ones.
    for (const auto& object : FObjects.Items())
        if (object->Kind == mokDraw && object->Visible && object->X != kUndefinedInt)
            shown.push_back(object.get());
    if (shown.empty())
        return;
    QPainter painter(&FDrawings.PaintedOn());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(FLabelFont);
    for (const TMapObject* drawing : shown)
        PaintDrawing(painter, *drawing, view);
}

void TMapObjectLayers::PaintDrawing(QPainter& painter, const TMapObject& drawing, const TMapViewport& view)
{
    const QPointF at(drawing.X, drawing.Y);
    // Sizes hold at the drawing's zoom; without one they are taken as they are.
    const double factor = IsValidZoom(drawing.Zoom) ? ZoomScaleFactor(drawing.Zoom, view.Zoom) : 1.0;
    const double margin = drawing.BorderWidth + 1;
    const QRectF clip = QRectF(FView).adjusted(-margin, -margin, margin, margin);
    // The pen keeps only the colour's RGB part; alpha is dropped.
    painter.setPen(QPen(QColor(drawing.Color.rgb()), drawing.BorderWidth));
    painter.setBrush(Qt::NoBrush);
    int labelTop = drawing.Y;
    // Circles and rectangles are tested for visibility with the size they
    // are drawn at in this zoom, not the size stored for their own zoom:
    // with the stored size, a circle grown by zooming in whose centre lies
    // outside the view would lose the outline that crosses it.
    switch (drawing.DrawKind) {
    case modkCircle: {
        // The radius is rounded after scaling, and the label goes just below the circle.
        const double radius = std::round(factor * drawing.Radius);
        const QRect box(Trunc(at.x() - radius), Trunc(at.y() - radius), Trunc(2 * radius), Trunc(2 * radius));
        if (!MeetsView(box, FView))
            return;
        StrokeClipped(painter, CirclePolygon(at, radius), clip, true);
        labelTop += int(radius);
        break;
    }
    case modkRectangle: {
        const double halfWidth = factor * drawing.Width / 2;
        const double halfHeight = factor * drawing.Height / 2;
        const QRectF box(at.x() - halfWidth, at.y() - halfHeight, 2 * halfWidth, 2 * halfHeight);
        if (!MeetsView(box.toAlignedRect(), FView))
            return;
        // QPolygonF of a rectangle repeats its first corner at the end, so four open segments
        // cover all four sides.
        StrokeClipped(painter, QPolygonF(box), clip, false);
        labelTop += int(std::round(halfHeight));
        break;
    }
    case modkLine: {
        if (view.MetersPerPixel <= 0)
            return;
        // The line's Width is passed as its length, together with metres per pixel and the stored
        // screen angle.
        const QPointF end = LineEndPoint(at, drawing.Width, view.MetersPerPixel, drawing.Angle);
        StrokeClipped(painter, QPolygonF({ at, end }), clip, false);
        const double angle = drawing.Angle;
        // Screen angles from 0 to 90 and from 270 to 360 point right, and those lines get their
        // label below the start: 300 gives below, 180 gives above.
        const bool below = (angle >= 0 && angle <= 90) || (angle >= 270 && angle <= 360);
        // Above means the label's top that far above the start, as below
        // means it that far below: the label is not lifted by its own height.
        const int offset = 4 * drawing.BorderWidth;
        // With a border of 2, the offset is 8 pixels.
        labelTop = below ? drawing.Y + offset : drawing.Y - offset;
        break;
    }
    default:
        return;
    }
    if (ShowObjectsLabel)
        PaintLabel(painter, drawing.Caption(), drawing.X, labelTop);
}
