/*
 * Turns a transmitter estimate into the translated texts that windows, the map and KML show.
 * DescribeEstimate fills each field according to the kind: None gives dashes, AheadOfDrive gives
 * the drive's end and a direction, and the other kinds give the position, ellipse and nearest
 * distance. EstimateLine builds on DescribeEstimate, EstimatePointName picks a name by the kind
 * alone, and EstimateMapText combines the kind with the strokes actually drawn. Czech source texts
 * go through TrText and TrFormat.
 */
#include "locate/EstimateTexts.h"

#include "core/Coordinates.h"
#include "core/TextFormat.h"
#include "core/Translation.h"

#include <cmath>

namespace {

QString Rounded(double metres)
{
    // lround rounds halves away from zero, so 119.5 m shows as 120.
    return QString::number(std::lround(metres));
}

QString PositionText(double lat, double lon, bool decimal)
{
    // Splits signed degrees into a letter and a magnitude, which both coordinate forms print.
    const TLetteredCoordinate latitude = StoredLatitude(lat);
    const TLetteredCoordinate longitude = StoredLongitude(lon);
    if (decimal)
        return FormatText(QStringLiteral("%s %3.6f / %s %3.6f"),
            { QString(latitude.Letter), latitude.Magnitude, QString(longitude.Letter), longitude.Magnitude });
    return latitude.Letter + DegreesToDmsText(latitude.Magnitude) + QStringLiteral(" / ") + longitude.Letter
        + DegreesToDmsText(longitude.Magnitude);
}

} // namespace

int WholeDegrees(double bearing)
{
    // Rounding comes before the modulo, so 359.6 shows as 0 rather than 360.
    return static_cast<int>(std::lround(bearing)) % 360;
}

QString EstimateQualityText(TEstimateQuality quality)
{
    switch (quality) {
    case TEstimateQuality::Good:
        return TrText(QStringLiteral("dobrý"));
    case TEstimateQuality::NearlyParallel:
        return TrText(QStringLiteral("azimuty téměř rovnoběžné"));
    case TEstimateQuality::TooFewBearings:
        return TrText(QStringLiteral("málo azimutů"));
    case TEstimateQuality::Scattered:
        return TrText(QStringLiteral("nejistý – azimuty se rozcházejí"));
    case TEstimateQuality::NoPosition:
        // NoPosition leaves the switch and falls through to the same text as any value the switch
        // does not list.
        break;
    }
    return TrText(QStringLiteral("žádná poloha"));
}

TEstimateTexts DescribeEstimate(const TTransmitterEstimate& estimate, bool decimal)
{
    TEstimateTexts texts;
    if (estimate.Kind == TEstimateKind::None) {
        // Without a position every field is a dash except Quality.
        texts.Position = texts.Ellipse = texts.Nearest = texts.Bearings = QStringLiteral("-");
        texts.Quality = EstimateQualityText(estimate.Quality);
        return texts;
    }
    // Every kind other than None reports the counts of used and rejected bearings.
    texts.Bearings = TrFormat(
        QStringLiteral("použito %d, vyřazeno %d"), { estimate.BearingsUsed, estimate.BearingsRejected });
    if (estimate.Kind == TEstimateKind::AheadOfDrive) {
        texts.Position = TrFormat(
            QStringLiteral("konec jízdy %s"), { PositionText(estimate.Lat, estimate.Lon, decimal) });
        texts.Ellipse = texts.Nearest = QStringLiteral("-");
        // For a transmitter ahead of the drive, the direction lives in Quality, and Ellipse and
        // Nearest stay dashes.
        texts.Quality = TrFormat(QStringLiteral("vysílač leží pravděpodobně za koncem jízdy, směr %d°"),
            { WholeDegrees(estimate.AheadBearing) });
        return texts;
    }
    texts.Position = PositionText(estimate.Lat, estimate.Lon, decimal);
    texts.Ellipse = estimate.Kind == TEstimateKind::Bearings ? TrFormat(QStringLiteral("%s × %s m, osa %d°"),
                        { Rounded(estimate.SemiMajor), Rounded(estimate.SemiMinor),
                            static_cast<int>(std::lround(estimate.MajorAxisBearing)) % 180 })
                                                             : QStringLiteral("-");
    texts.Nearest = TrFormat(QStringLiteral("%s m"), { Rounded(estimate.NearestObservationMetres) });
    texts.Quality = EstimateQualityText(estimate.Quality);
    // Only the strongest-centre kind gets this suffix; the quality word itself comes from the
    // estimate.
    if (estimate.Kind == TEstimateKind::StrongestCentre)
        texts.Quality += TrText(QStringLiteral(" – střed nejsilnějšího příjmu"));
    return texts;
}

QString EstimateLine(const TTransmitterEstimate& estimate, bool decimal)
{
    const TEstimateTexts texts = DescribeEstimate(estimate, decimal);
    // These lines show only the quality text, which for a transmitter ahead of the drive already
    // holds the direction.
    if (estimate.Kind == TEstimateKind::None || estimate.Kind == TEstimateKind::AheadOfDrive)
        return TrFormat(QStringLiteral("Odhad polohy: %s"), { texts.Quality });
    if (estimate.Kind == TEstimateKind::StrongestCentre)
        return TrFormat(QStringLiteral("Odhad polohy: %s (%s)"), { texts.Position, texts.Quality });
    // Only the Bearings kind reaches here, so Ellipse holds either a real ellipse or "-" when the
    // estimate has none.
    return TrFormat(QStringLiteral("Odhad polohy: %s, elipsa %s, %s azimutů, %s"),
        { texts.Position, texts.Ellipse, QString::number(estimate.BearingsUsed), texts.Quality });
}

QString EstimatePointName(const TTransmitterEstimate& estimate, const QString& device)
{
    if (estimate.Kind != TEstimateKind::AheadOfDrive)
        return device;
    return TrFormat(QStringLiteral("%s – konec jízdy"), { device });
}

QString EstimateMapText(const TTransmitterEstimate& estimate, const TEstimateShapes& shapes)
{
    if (estimate.Kind == TEstimateKind::AheadOfDrive)
        return TrFormat(QStringLiteral("Na mapě je konec jízdy a šipka ve směru k vysílači (%d°)."),
            { WholeDegrees(estimate.AheadBearing) });
    if (estimate.Kind != TEstimateKind::Bearings)
        return TrFormat(
            QStringLiteral("Na mapě je jen bod: %s."), { DescribeEstimate(estimate, true).Quality });
    const int bearings = static_cast<int>(shapes.Bearings.size());
    // When the shapes come from EstimateShapes, an empty ellipse means a semi-major axis under 1
    // m.
    if (shapes.Ellipse.empty())
        return TrFormat(QStringLiteral("Na mapě je odhad a použité azimuty (%d)."), { bearings });
    return TrFormat(QStringLiteral("Na mapě je odhad s elipsou a použité azimuty (%d)."), { bearings });
}
