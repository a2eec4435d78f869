/*
 * Holds one map drawing: a line, circle or rectangle at a position, with its colour and sizes. It
 * can be checked for validity and written to, or read from, a fixed list of thirteen text lines.
 * ReadLines and Lines use the same line order, so a written drawing reads back field for field.
 * Two free functions convert between compass azimuths and the screen angle a line stores.
 */
#include "TMapDraw.h"

#include "core/Coordinates.h"
#include "core/ValueText.h"
#include "core/Geodesy.h"
#include "map/MapObjectFile.h"

// Apart from zobrazovat, the arguments come in the reverse of the field order. Both coordinates
// are given as text and parsed by ParseLetteredCoordinate.
TMapDraw::TMapDraw(bool zobrazovat, int lineWidth, int height, int width, int radius, int zoom, double angle,
    const QString& barva, TMapObjectDrawKind druh, const QString& lon, const QString& lat, const QString& popis,
    const QString& nazev)
    : Zobrazovat(zobrazovat)
    , Nazev(nazev)
    , Popis(popis)
    , Lat(ParseLetteredCoordinate(lat))
    , Lon(ParseLetteredCoordinate(lon))
    , Druh(druh)
    , Barva(barva)
    , Angle(angle)
    , Zoom(zoom)
    , Radius(radius)
    , Width(width)
    , Height(height)
    , LineWidth(lineWidth)
{
}

void TMapDraw::Clear()
{
    *this = TMapDraw();
}

bool TMapDraw::IsValid() const
{
    // The position is checked first, so an object of any kind with a bad coordinate is invalid.
    if (!IsValidLonDec(Lon) || !IsValidLatDec(Lat))
        return false;
    switch (Druh) {
    case modkLine:
        // A line needs only an angle other than the two sentinel values; a circle and a rectangle
        // also need a valid zoom, and a drawing of unknown kind is never valid.
        return Angle != -1 && Angle != -999999;
    case modkCircle:
        return Radius != -1 && IsValidZoom(Zoom);
    case modkRectangle:
        return Width > 0 && Height > 0 && IsValidZoom(Zoom);
    default:
        return false;
    }
}

bool TMapDraw::ReadLines(const QStringList& lines)
{
    // Clearing first means a failed read leaves the defaults, not a mix of old and new fields.
    Clear();
    if (lines.size() < kValueLines)
        return false;
    Zobrazovat = lines[0] == QStringLiteral("1");
    Nazev = lines[1];
    Popis = lines[2];
    // Latitude comes before longitude in the lines.
    const double lat = ParseDecimalText(lines[3], kNoCoordinate);
    const double lon = ParseDecimalText(lines[4], kNoCoordinate);
    const int kind = IntegerOr(lines[5], 0);
    // Any kind number outside the range from line to rectangle becomes modkUnknown, which IsValid
    // rejects.
    Druh = kind >= modkLine && kind <= modkRectangle ? TMapObjectDrawKind(kind) : modkUnknown;
    // The colour is normalised through a parse; text that does not parse becomes blue.
    Barva = ColorToHexText(HexTextToColor(lines[6], QColor(0, 0, 255)));
    Angle = ParseDecimalText(lines[7], 0);
    Zoom = IntegerOr(lines[8], 0);
    Radius = IntegerOr(lines[9], 0);
    Width = IntegerOr(lines[10], 0);
    Height = IntegerOr(lines[11], 0);
    LineWidth = IntegerOr(lines[12], 2);
    // The result is whatever TakePosition returns for the parsed latitude and longitude.
    return TakePosition(lat, lon);
}

QStringList TMapDraw::Lines() const
{
    // The colour passes through the same parse as in ReadLines, so unparsable text is written out
    // as blue.
    return { BoolToText(Zobrazovat), Nazev, Popis, DecimalCommaText(Lat), DecimalCommaText(Lon),
        QString::number(int(Druh)), ColorToHexText(HexTextToColor(Barva, QColor(0, 0, 255))), DecimalCommaText(Angle),
        QString::number(Zoom), QString::number(Radius), QString::number(Width), QString::number(Height),
        QString::number(LineWidth) };
}


double AzimuthToScreenAngle(double azimuth)
{
    // Azimuth 45 gives -45 and then 315; azimuth 180 gives 90.
    const double angle = azimuth - 90;
    return angle < 0 ? angle + 360 : angle;
}

double ScreenAngleToAzimuth(double angle)
{
    const double azimuth = angle + 90;
    // Angle 300 gives 390 and then 30. Angle 270 gives exactly 360, which is kept because only
    // values above 360 are reduced.
    return azimuth > 360 ? azimuth - 360 : azimuth;
}
