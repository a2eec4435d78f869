/*
 * Builds map points and drawings and keeps their texts single-line and their positions consistent.
 * SetName and SetCaption pass text through SingleLineText. SetPosition stores the degrees together
 * with their zoom-0 plane coordinates, or marks every position field as failed. The
 * CreateMapObject overloads share NewPoint and differ in whether a colour dot or a picture is
 * kept. CreateMapDrawing fills in every field and leaves defaults and unused sizes to
 * NormaliseDrawing.
 */
#include "MapObject.h"

#include <QRegularExpression>

namespace {

constexpr int kDefaultRadius = 10;
const QColor kRed(255, 0, 0);

TMapObject NewPoint(const QString& name, const QString& caption, double latDec, double lonDec, bool visible,
    TMapObjectKind kind)
{
    TMapObject point;
    // Unknown, drawing and the all-kinds value are not kinds a point can have, so each becomes
    // general. POI stays as it is.
    point.Kind = (kind == mokUnknown || kind == mokDraw || kind == moAll) ? mokGeneral : kind;
    point.SetName(name);
    point.SetCaption(caption);
    point.SetPosition(latDec, lonDec);
    point.Visible = visible;
    return point;
}

} // namespace

QString SingleLineText(const QString& text)
{
    // "\r\n" comes first in the alternation, so a CR LF becomes one blank and not two.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QString line = text;
    return line.replace(lineBreak, QStringLiteral(" "));
}

void TMapObject::SetName(const QString& name)
{
    FName = SingleLineText(name);
}

void TMapObject::SetCaption(const QString& caption)
{
    FCaption = SingleLineText(caption);
}

bool TMapObject::SetPosition(double latDec, double lonDec)
{
    if (!IsValidLonDec(lonDec) || !IsValidLatDec(latDec)) {
        // A failed position clears degrees, plane coordinates and the screen pixel together, so
        // HasPosition and X/Y agree that nothing is placed.
        FLonDec = FLatDec = FPlaneX = FPlaneY = kGeodesyFailure;
        X = Y = kUndefinedInt;
        return false;
    }
    FLonDec = lonDec;
    FLatDec = latDec;
    // A valid position leaves X and Y as they were; only the plane coordinates are recomputed.
    FPlaneX = LonDecToTileX(0, lonDec);
    FPlaneY = LatDecToTileY(0, latDec);
    return true;
}

TMapObject CreateMapObject(const QString& name, const QString& caption, double latDec, double lonDec,
    bool visible, const QColor& color, int radius, TMapObjectKind kind)
{
    TMapObject point = NewPoint(name, caption, latDec, lonDec, visible, kind);
    point.Color = color.isValid() ? color : kRed;
    point.Radius = radius == -1 ? kDefaultRadius : radius;
    return point;
}

TMapObject CreateMapObject(const QString& name, const QString& caption, double latDec, double lonDec,
    const QImage& picture, bool visible, TMapObjectKind kind)
{
    if (picture.isNull())
        return CreateMapObject(name, caption, latDec, lonDec, visible, kRed, kDefaultRadius, kind);
    TMapObject point = NewPoint(name, caption, latDec, lonDec, visible, kind);
    // A picture point keeps no colour, and its radius stays -1.
    point.Image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return point;
}

TMapObject CreateMapDrawing(const QString& name, const QString& caption, double latDec, double lonDec,
    bool visible, TMapObjectDrawKind drawKind, const QColor& color, int borderWidth, int radius, int width,
    int height, double angle, int zoom)
{
    TMapObject drawing;
    drawing.Kind = mokDraw;
    drawing.SetName(name);
    drawing.SetCaption(caption);
    drawing.SetPosition(latDec, lonDec);
    drawing.Visible = visible;
    drawing.DrawKind = drawKind;
    drawing.Color = color;
    drawing.BorderWidth = borderWidth;
    drawing.Radius = radius;
    drawing.Width = width;
    drawing.Height = height;
    drawing.Angle = angle;
    drawing.Zoom = zoom;
    NormaliseDrawing(drawing);
    return drawing;
}

void NormaliseDrawing(TMapObject& drawing)
{
    // The kind is settled first, so an unknown kind goes through the circle branch of the switch
    // below.
    if (drawing.DrawKind == modkUnknown)
        drawing.DrawKind = modkCircle;
    if (!drawing.Color.isValid())
        drawing.Color = kRed;
    if (drawing.BorderWidth <= 0)
        drawing.BorderWidth = 2;
    // A line's length is in metres and does not change with zoom, so a line never keeps a zoom.
    // Any other kind loses an invalid zoom.
    if (drawing.DrawKind == modkLine || !IsValidZoom(drawing.Zoom))
        drawing.Zoom = kNoDrawZoom;
    switch (drawing.DrawKind) {
    // For example, a line given width -1 and angle -1 becomes 3 m long at 90°, and its height and
    // radius become -1.
    case modkLine:
        if (drawing.Width == -1)
            drawing.Width = 3;
        if (drawing.Angle == -1)
            drawing.Angle = 90;
        drawing.Height = drawing.Radius = -1;
        break;
    case modkCircle:
        if (drawing.Radius == -1)
            drawing.Radius = kDefaultRadius;
        drawing.Width = drawing.Height = -1;
        drawing.Angle = -1;
        break;
    // Rectangles, and any kind not named above, get 10 × 10 pixels for missing sizes, and lose
    // radius and angle.
    default:
        if (drawing.Width == -1)
            drawing.Width = kDefaultRadius;
        if (drawing.Height == -1)
            drawing.Height = kDefaultRadius;
        drawing.Radius = -1;
        drawing.Angle = -1;
        break;
    }
}
