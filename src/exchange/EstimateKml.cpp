/*
 * Writes a transmitter estimate into a KML document. WriteEstimatePlacemarks writes the styles
 * first, then the estimate's point placemark with a text description. Depending on the estimate's
 * kind, it then adds an arrow for a transmitter ahead of the drive, or the ellipse and bearing
 * lines of a bearing fix. Geometry is built in a local plane frame centred on the estimate, and
 * each plane point is turned back into degrees and then into KML coordinate text.
 */
#include "exchange/EstimateKml.h"

#include "core/Coordinates.h"
#include "core/Translation.h"
#include "exchange/TKmlWriter.h"
#include "locate/EstimateShapes.h"
#include "locate/EstimateTexts.h"
#include "locate/LocalFrame.h"

#include <cmath>

namespace {

// The placemarks below refer to these ids as "#id", so each one must match between WriteStyles and
// the styleUrl lines.
const QString kPointStyle = QStringLiteral("odhad_bod");
const QString kEllipseStyle = QStringLiteral("odhad_elipsa");
const QString kBearingStyle = QStringLiteral("odhad_azimut");
const QString kDirectionStyle = QStringLiteral("odhad_smer");

void WriteLines(TKmlWriter& kml, const QStringList& lines)
{
    for (const QString& line : lines)
        kml.WriteLine(line);
}

// Colours in KML's order: alpha, blue, green, red.
void WriteStyles(TKmlWriter& kml)
{
    // The styles are written on every call of WriteEstimatePlacemarks, ahead of the placemarks
    // that use them. In this order ff0000ff is opaque red, and 400000ff is the same red at alpha
    // 0x40, about a quarter opaque, used for the ellipse fill.
    WriteLines(kml,
        { QStringLiteral("<Style id=\"%1\">").arg(kPointStyle), QStringLiteral("<IconStyle>"),
            QStringLiteral("<color>ff0000ff</color>"), QStringLiteral("<scale>1.3</scale>"),
            QStringLiteral("<Icon><href>http://maps.google.com/mapfiles/kml/shapes/target.png</href></Icon>"),
            QStringLiteral("</IconStyle>"), QStringLiteral("</Style>"),
            QStringLiteral("<Style id=\"%1\">").arg(kEllipseStyle), QStringLiteral("<LineStyle>"),
            QStringLiteral("<color>ff0000ff</color>"), QStringLiteral("<width>2</width>"),
            QStringLiteral("</LineStyle>"), QStringLiteral("<PolyStyle>"),
            QStringLiteral("<color>400000ff</color>"), QStringLiteral("</PolyStyle>"),
            QStringLiteral("</Style>"), QStringLiteral("<Style id=\"%1\">").arg(kBearingStyle),
            QStringLiteral("<LineStyle>"), QStringLiteral("<color>ff00ffff</color>"),
            QStringLiteral("<width>1</width>"), QStringLiteral("</LineStyle>"), QStringLiteral("</Style>"),
            QStringLiteral("<Style id=\"%1\">").arg(kDirectionStyle), QStringLiteral("<LineStyle>"),
            QStringLiteral("<color>ff0000ff</color>"), QStringLiteral("<width>3</width>"),
            QStringLiteral("</LineStyle>"), QStringLiteral("</Style>") });
}

QString PlaneCoordinates(const TLocalFrame& frame, const TPlanePoint& point)
{
    double lat = 0;
    double lon = 0;
    frame.ToDegrees(point, lat, lon);
    // The frame gives signed degrees, which become KML's lon,lat text through
    // KmlSignedCoordinates.
    return KmlSignedCoordinates(lat, lon);
}

void WriteEllipse(TKmlWriter& kml, const TTransmitterEstimate& estimate, const TLocalFrame& frame)
{
    QStringList ring;
    // EllipseOutline yields kKmlEllipsePoints points, so with the first point repeated the ring
    // has 37 coordinates.
    for (const TPlanePoint& point :
        EllipseOutline(estimate.SemiMajor, estimate.SemiMinor, estimate.MajorAxisBearing, kKmlEllipsePoints))
        ring << PlaneCoordinates(frame, point);
    // A KML ring is closed by repeating its first point.
    ring << ring.constFirst();
    WriteLines(kml,
        { QStringLiteral("<Placemark>"),
            QStringLiteral("<name>") + XmlText(TrText(QStringLiteral("Elipsa 95 %")))
                + QStringLiteral("</name>"),
            QStringLiteral("<styleUrl>#%1</styleUrl>").arg(kEllipseStyle), QStringLiteral("<Polygon>"),
            QStringLiteral("<tessellate>1</tessellate>"), QStringLiteral("<outerBoundaryIs>"),
            QStringLiteral("<LinearRing>"),
            QStringLiteral("<coordinates>") + ring.join(u' ') + QStringLiteral("</coordinates>"),
            QStringLiteral("</LinearRing>"), QStringLiteral("</outerBoundaryIs>"),
            QStringLiteral("</Polygon>"), QStringLiteral("</Placemark>") });
}

void WriteBearing(TKmlWriter& kml, const TBearingObservation& observation, const TLocalFrame& frame)
{
    const double bearing = BearingDegrees(observation.Azimut);
    // The car's position is placed in the estimate's frame, and BearingLineEnd supplies the far
    // end of the line.
    const TPlanePoint car = frame.ToPlane(observation.Lat, observation.Lon);
    const TPlanePoint end = BearingLineEnd(car, bearing, TPlanePoint());
    // Rounding and then taking the remainder by 360 makes 359.6° read as 0° rather than 360°.
    const QString name = TrFormat(QStringLiteral("Azimut %d°, %d dBm"),
        { static_cast<int>(std::lround(bearing)) % 360, observation.Level });
    WriteLines(kml,
        { QStringLiteral("<Placemark>"), QStringLiteral("<name>") + XmlText(name) + QStringLiteral("</name>"),
            QStringLiteral("<styleUrl>#%1</styleUrl>").arg(kBearingStyle), QStringLiteral("<LineString>"),
            QStringLiteral("<tessellate>1</tessellate>"),
            QStringLiteral("<coordinates>") + PlaneCoordinates(frame, car) + u' '
                + PlaneCoordinates(frame, end) + QStringLiteral("</coordinates>"),
            QStringLiteral("</LineString>"), QStringLiteral("</Placemark>") });
}

QString PlaneLine(const TLocalFrame& frame, const std::vector<TPlanePoint>& points)
{
    QStringList coordinates;
    for (const TPlanePoint& point : points)
        coordinates << PlaneCoordinates(frame, point);
    // The points are joined by spaces into one LineString, used for the arrow's shaft and its head
    // alike.
    return QStringLiteral("<LineString><tessellate>1</tessellate><coordinates>") + coordinates.join(u' ')
        + QStringLiteral("</coordinates></LineString>");
}

// The arrow from the drive's end towards a transmitter ahead of it.
void WriteDirection(TKmlWriter& kml, const TTransmitterEstimate& estimate, const TLocalFrame& frame)
{
    // The arrow's shape comes from the bearing alone and is placed in the same frame as the point.
    const TArrowOutline arrow = DirectionArrow(estimate.AheadBearing);
    const QString name
        = TrFormat(QStringLiteral("Směr k vysílači %d°"), { WholeDegrees(estimate.AheadBearing) });
    WriteLines(kml,
        { QStringLiteral("<Placemark>"), QStringLiteral("<name>") + XmlText(name) + QStringLiteral("</name>"),
            QStringLiteral("<styleUrl>#%1</styleUrl>").arg(kDirectionStyle),
            QStringLiteral("<MultiGeometry>"), PlaneLine(frame, arrow.Shaft), PlaneLine(frame, arrow.Head),
            QStringLiteral("</MultiGeometry>"), QStringLiteral("</Placemark>") });
}

} // namespace

QString KmlSignedCoordinates(double lat, double lon)
{
    // Signed degrees pass through the stored lettered form, so KML text is made by one path
    // whether the input is signed or lettered.
    const TLetteredCoordinate longitude = StoredLongitude(lon);
    const TLetteredCoordinate latitude = StoredLatitude(lat);
    return KmlCoordinates(longitude.Magnitude, longitude.Letter, latitude.Magnitude, latitude.Letter);
}

QString EstimateKmlDescription(const TTransmitterEstimate& estimate)
{
    const TEstimateTexts texts = DescribeEstimate(estimate, true);
    QStringList lines = { TrText(QStringLiteral("Poloha:")) + u' ' + texts.Position,
        TrText(QStringLiteral("Kvalita:")) + u' ' + texts.Quality,
        TrText(QStringLiteral("Azimuty:")) + u' ' + texts.Bearings,
        TrText(QStringLiteral("Elipsa 95 %:")) + u' ' + texts.Ellipse,
        TrText(QStringLiteral("Od nejbližšího měření:")) + u' ' + texts.Nearest };
    // An ahead-of-drive estimate gets a line explaining its arrow; every other kind without a
    // bearing fix gets a line saying the ellipse is missing.
    if (estimate.Kind == TEstimateKind::AheadOfDrive)
        lines << TrText(
            QStringLiteral("Azimuty jsou téměř rovnoběžné a signál sílí až do konce jízdy: bod je konec "
                           "jízdy a čára ukazuje směr k vysílači."));
    else if (estimate.Kind != TEstimateKind::Bearings)
        lines << TrText(QStringLiteral("Azimuty polohu neurčují, proto je uložen jen bod bez elipsy."));
    return lines.join(u'\n');
}

void WriteEstimatePlacemarks(TKmlWriter& kml, const QString& deviceName, const TTransmitterEstimate& estimate,
    const std::vector<TBearingObservation>& observations)
{
    WriteStyles(kml);
    const TLetteredCoordinate longitude = StoredLongitude(estimate.Lon);
    const TLetteredCoordinate latitude = StoredLatitude(estimate.Lat);
    // The point placemark comes straight after the styles, before any geometry that depends on the
    // kind.
    kml.Placemark({ EstimatePointName(estimate, deviceName), EstimateKmlDescription(estimate), kPointStyle,
        longitude.Magnitude, longitude.Letter, latitude.Magnitude, latitude.Letter });
    const TLocalFrame frame(estimate.Lat, estimate.Lon);
    // An ahead-of-drive estimate gets its arrow here and then returns at the next check, because
    // it is not a bearing fix.
    if (estimate.Kind == TEstimateKind::AheadOfDrive)
        WriteDirection(kml, estimate, frame);
    if (estimate.Kind != TEstimateKind::Bearings)
        return;
    // A semi-major axis of zero or less draws no ellipse, but the bearing lines are still written.
    if (estimate.SemiMajor > 0)
        WriteEllipse(kml, estimate, frame);
    // An index outside the observations is skipped rather than read.
    for (const int index : estimate.UsedBearings)
        if (index >= 0 && index < static_cast<int>(observations.size()))
            WriteBearing(kml, observations[static_cast<size_t>(index)], frame);
}
