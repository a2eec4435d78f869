/*
 * Writes one transmitter estimate into a begun GeoJSON collection. It always writes a Point
 * carrying the estimate's texts and ellipse figures. For a bearing fix with a positive semi-major
 * axis it then adds the ellipse outline as a Polygon, computed in a local plane around the
 * estimate and converted to degrees.
 */
#include "exchange/EstimateGeoJson.h"

#include "exchange/GeoJsonWriter.h"
#include "locate/EstimateShapes.h"
#include "locate/EstimateTexts.h"
#include "locate/LocalFrame.h"

void WriteEstimateFeatures(
    TGeoJsonWriter& geoJson, const QString& deviceName, const TTransmitterEstimate& estimate)
{
    const TEstimateTexts texts = DescribeEstimate(estimate, true);
    geoJson.Point(TGeoPosition { estimate.Lat, estimate.Lon },
        { { QStringLiteral("kind"), QStringLiteral("estimate") }, { QStringLiteral("name"), deviceName },
            { QStringLiteral("position"), texts.Position }, { QStringLiteral("quality"), texts.Quality },
            { QStringLiteral("bearings"), texts.Bearings }, { QStringLiteral("ellipse"), texts.Ellipse },
            { QStringLiteral("nearest"), texts.Nearest },
            { QStringLiteral("semi_major_m"), estimate.SemiMajor },
            { QStringLiteral("semi_minor_m"), estimate.SemiMinor },
            { QStringLiteral("major_axis_bearing"), estimate.MajorAxisBearing } });
    // Any other kind, or a zero ellipse, ends after the point.
    if (estimate.Kind != TEstimateKind::Bearings || estimate.SemiMajor <= 0)
        return;
    const TLocalFrame frame(estimate.Lat, estimate.Lon);
    // RFC 7946 rings run counterclockwise; the outline runs clockwise.
    QList<TGeoPosition> outline;
    for (const TPlanePoint& point : EllipseOutline(
             estimate.SemiMajor, estimate.SemiMinor, estimate.MajorAxisBearing, kGeoJsonEllipsePoints)) {
        TGeoPosition position;
        frame.ToDegrees(point, position.Lat, position.Lon);
        // Prepending reverses the order EllipseOutline gives, so the points p0, p1, p2 end up as
        // p2, p1, p0.
        outline.prepend(position);
    }
    geoJson.Polygon(outline,
        { { QStringLiteral("kind"), QStringLiteral("ellipse95") }, { QStringLiteral("name"), deviceName } });
}
