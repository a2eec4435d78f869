/*
 * Tests the KML placemarks written for a transmitter estimate, first checking that the file is
 * well formed and then reading its coordinates back into a local plane centred on the estimate.
 * WriteDocument wraps WriteEstimatePlacemarks between the KML writer's Begin and End on a file in
 * a temporary program folder, and each test asserts on the coordinates, names and description text
 * of the result. A bearing fix gives a point, an ellipse ring and one line per used bearing. A
 * strongest-centre estimate gives only the point, and an estimate ahead of the drive gives a point
 * and an arrow.
 */
#include "exchange/EstimateKml.h"
#include "ExportReaders.h"
#include "TestProgramFolder.h"
#include "exchange/TKmlWriter.h"
#include "locate/LocalFrame.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

// The transmitter estimate as a KML document: the point, the 95 % ellipse
// as a closed ring on the ellipse, the used bearings, escaped texts.
namespace {

// Multiplying converts degrees to radians; dividing converts radians back to degrees.
constexpr double kDegree = std::numbers::pi / 180.0;

QString WriteDocument(const TestProgramFolder& home, const QString& deviceName,
    const TTransmitterEstimate& estimate, const std::vector<TBearingObservation>& observations)
{
    const QString path = home.filePath("odhad.kml");
    QFile file(path);
    // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions returning
    // void; a failed open still fails the test.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    TKmlWriter kml(file, TKmlStyleSettings::FromSetting(QString()));
    kml.Begin(deviceName);
    WriteEstimatePlacemarks(kml, deviceName, estimate, observations);
    kml.End();
    return path;
}

// "lon,lat,0" back to a point of the frame.
TPlanePoint PlanePoint(const TLocalFrame& frame, const QString& coordinates)
{
    const QStringList parts = coordinates.split(u',');
    EXPECT_EQ(parts.size(), 3) << coordinates.toStdString();
    // KML writes longitude first, so part 1 is the latitude and part 0 the longitude for ToPlane.
    return frame.ToPlane(parts.value(1).toDouble(), parts.value(0).toDouble());
}

// A bearing fix south of the equator with a 120 × 40 m ellipse whose major axis bears 35°;
// UsedBearings lists observations 0 and 2, so exactly two bearing lines are drawn.
TTransmitterEstimate BearingEstimate()
{
    TTransmitterEstimate estimate;
    estimate.Kind = TEstimateKind::Bearings;
    estimate.Quality = TEstimateQuality::Good;
    estimate.Lat = -33.9;
    estimate.Lon = 151.2;
    estimate.SemiMajor = 120;
    estimate.SemiMinor = 40;
    estimate.MajorAxisBearing = 35;
    estimate.BearingsUsed = 2;
    estimate.BearingsRejected = 1;
    estimate.UsedBearings = { 0, 2 };
    estimate.NearestObservationMetres = 480;
    return estimate;
}

} // namespace

TEST(EstimateKml, EllipseIsAClosedRingOnTheEllipseAndUsedBearingsAreLines)
{
    TestProgramFolder home;
    const TTransmitterEstimate estimate = BearingEstimate();
    // Observation 1 is not in UsedBearings and gets no line; the third has azimuth -270, which the
    // name check below expects shown as 270°.
    const std::vector<TBearingObservation> observations
        = { { -33.905, 151.2, 0, -60 }, { -33.9, 151.19, 90, -90 }, { -33.9, 151.21, -270, -62 } };
    const QString path = WriteDocument(
        home, QString::fromUtf8("00:0C:42:01:02:03 <Bar & \"Grill\"> \x02o'k"), estimate, observations);
    ASSERT_EQ(XmllintErrors(path), QString());

    const QStringList coordinates = KmlElementTexts(path, "coordinates");
    ASSERT_EQ(coordinates.size(), 4) << "point, ring and the two used bearings";
    // Six decimals, longitude first, altitude 0.
    EXPECT_EQ(coordinates[0], "151.200000,-33.900000,0");

    const TLocalFrame frame(estimate.Lat, estimate.Lon);
    const QStringList ring = coordinates[1].split(u' ');
    // kKmlEllipsePoints points plus the repeated first point that closes the ring.
    ASSERT_EQ(ring.size(), kKmlEllipsePoints + 1);
    EXPECT_EQ(ring.constFirst(), ring.constLast()) << "a closed ring";
    // Each point in the ellipse's own axes: along the major axis's bearing and a right angle clockwise of it.
    const double major = estimate.MajorAxisBearing * kDegree;
    for (const QString& point : ring) {
        const TPlanePoint p = PlanePoint(frame, point);
        // With X east and Y north, bearing b has direction (sin b, cos b); u projects onto the
        // major axis and v onto the axis 90° clockwise of it, (cos b, -sin b).
        const double u = p.X * std::sin(major) + p.Y * std::cos(major);
        const double v = p.X * std::cos(major) - p.Y * std::sin(major);
        // t is the parametric angle the point would have on the ellipse; a distance under 1 m from
        // (a cos t, b sin t) shows the point lies on the ellipse, not just inside it.
        const double t = std::atan2(v / estimate.SemiMinor, u / estimate.SemiMajor);
        EXPECT_LT(std::hypot(u - estimate.SemiMajor * std::cos(t), v - estimate.SemiMinor * std::sin(t)), 1.0)
            << point.toStdString();
    }
    const TPlanePoint first = PlanePoint(frame, ring.constFirst());
    // At t = 0 the ring begins 120 m out along 35°: X = 120·sin 35° ≈ 68.8 m, Y = 120·cos 35° ≈
    // 98.3 m.
    EXPECT_NEAR(first.X, 120 * std::sin(major), 1.0) << "the ring starts at the major axis's end";
    EXPECT_NEAR(first.Y, 120 * std::cos(major), 1.0);

    // The bearing lines start at their cars and run along their bearings past the estimate.
    for (const auto& [line, observation] :
        { std::pair { 2, observations[0] }, std::pair { 3, observations[2] } }) {
        // Coordinate entries 2 and 3 belong to observations 0 and 2, the used ones, in that order.
        const QStringList ends = coordinates[line].split(u' ');
        ASSERT_EQ(ends.size(), 2);
        const TPlanePoint car = PlanePoint(frame, ends[0]);
        const TPlanePoint carStored = frame.ToPlane(observation.Lat, observation.Lon);
        EXPECT_LT(std::hypot(car.X - carStored.X, car.Y - carStored.Y), 1.0);
        const TPlanePoint end = PlanePoint(frame, ends[1]);
        // atan2(east, north) gives the compass bearing from car to end; remainder folds the
        // difference into -180..180 so a full turn counts as equal, and abs turns -270 into 270.
        const double bearing = std::atan2(end.X - car.X, end.Y - car.Y) / kDegree;
        EXPECT_NEAR(std::remainder(bearing - std::abs(observation.Azimut), 360.0), 0, 0.5);
        // The line is longer than the car's distance to the estimate at the origin, so it reaches
        // past it.
        EXPECT_GT(std::hypot(end.X - car.X, end.Y - car.Y), std::hypot(car.X, car.Y));
    }

    const QStringList names = KmlElementTexts(path, "name");
    // The entities appear because xmllint prints text as XML; the 0x02 byte is gone and the quotes
    // and apostrophe stay.
    EXPECT_TRUE(names.contains("00:0C:42:01:02:03 &lt;Bar &amp; \"Grill\"&gt; o'k"))
        << "escaped, the control character left out" << names.join('\n').toStdString();
    EXPECT_TRUE(names.contains(QString::fromUtf8("Azimut 270°, -62 dBm")))
        << "a compass azimuth points as its absolute value";
    // The description lines are searched in the raw file; the Poloha line writes the southern
    // latitude as S with a positive number.
    const QString text = QString::fromUtf8(FileBytes(path));
    for (const char* line :
        { "Kvalita: dobrý", "Azimuty: použito 2, vyřazeno 1", "Elipsa 95 %: 120 × 40 m, osa 35°",
            "Od nejbližšího měření: 480 m", "Poloha: S 33.900000 / E 151.200000" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
    EXPECT_TRUE(
        text.contains("<Polygon>") && text.contains("<outerBoundaryIs>") && text.contains("<LineString>"));
}

TEST(EstimateKml, WithoutABearingFixOnlyThePointIsWrittenAndItsDescriptionSaysWhy)
{
    TestProgramFolder home;
    TTransmitterEstimate estimate;
    // A single bearing and no bearing fix: the description explains the fallback and nothing but
    // the point is drawn.
    estimate.Kind = TEstimateKind::StrongestCentre;
    estimate.Quality = TEstimateQuality::TooFewBearings;
    estimate.Lat = 50.25;
    estimate.Lon = -14.5;
    estimate.BearingsUsed = 1;
    const QString path = WriteDocument(home, "00:0C:42:01:02:03", estimate, { { 50.25, -14.5, 10, -60 } });
    ASSERT_EQ(XmllintErrors(path), QString());
    // The western longitude is written with a minus sign.
    EXPECT_EQ(KmlElementTexts(path, "coordinates"), QStringList({ "-14.500000,50.250000,0" }));
    const QString text = QString::fromUtf8(FileBytes(path));
    EXPECT_FALSE(text.contains("<Polygon>") || text.contains("<LineString>"));
    EXPECT_TRUE(text.contains(QString::fromUtf8("Kvalita: málo azimutů – střed nejsilnějšího příjmu")));
    EXPECT_TRUE(text.contains(QString::fromUtf8("jen bod bez elipsy")));
}

// A transmitter ahead of the drive: the drive's end as the point, named as
// such, and one arrow from it along the direction (shaft and head); no ring.
TEST(EstimateKml, ATransmitterAheadOfTheDriveIsTheDrivesEndAndAnArrow)
{
    TestProgramFolder home;
    TTransmitterEstimate estimate;
    // The point is the drive's end and AheadBearing sets the arrow; the names round 29.6 to 30
    // while the drawn tip keeps the exact bearing.
    estimate.Kind = TEstimateKind::AheadOfDrive;
    estimate.Quality = TEstimateQuality::NearlyParallel;
    estimate.Lat = 50.25;
    estimate.Lon = 14.5;
    estimate.AheadBearing = 29.6;
    estimate.BearingsUsed = 3;
    estimate.UsedBearings = { 0, 1, 2 };
    const QString path = WriteDocument(home, "00:0C:42:01:02:03", estimate,
        { { 50.24, 14.49, 30, -80 }, { 50.245, 14.495, 30, -75 }, { 50.25, 14.5, 30, -70 } });
    ASSERT_EQ(XmllintErrors(path), QString());
    const QStringList coordinates = KmlElementTexts(path, "coordinates");
    ASSERT_EQ(coordinates.size(), 3) << "point, the arrow's shaft and its head";
    EXPECT_EQ(coordinates[0], "14.500000,50.250000,0");
    const TLocalFrame frame(estimate.Lat, estimate.Lon);
    const QStringList shaft = coordinates[1].split(u' ');
    ASSERT_EQ(shaft.size(), 2);
    const TPlanePoint start = PlanePoint(frame, shaft[0]);
    const TPlanePoint tip = PlanePoint(frame, shaft[1]);
    EXPECT_LT(std::hypot(start.X, start.Y), 1.0) << "from the drive's end";
    // The tip lies within 0.2° of 29.6° from the drive's end.
    EXPECT_NEAR(std::atan2(tip.X, tip.Y) / kDegree, 29.6, 0.2);
    const QStringList head = coordinates[2].split(u' ');
    // The head is a three-point line whose middle point is the shaft's tip.
    ASSERT_EQ(head.size(), 3);
    EXPECT_EQ(head[1], shaft[1]) << "the head runs through the tip";
    const QStringList names = KmlElementTexts(path, "name");
    EXPECT_TRUE(names.contains(QString::fromUtf8("00:0C:42:01:02:03 – konec jízdy")))
        << names.join('\n').toStdString();
    EXPECT_TRUE(names.contains(QString::fromUtf8("Směr k vysílači 30°"))) << names.join('\n').toStdString();
    const QString text = QString::fromUtf8(FileBytes(path));
    EXPECT_FALSE(text.contains("<Polygon>"));
    for (const char* line : { "Kvalita: vysílač leží pravděpodobně za koncem jízdy, směr 30°",
             "Poloha: konec jízdy N 50.250000 / E 14.500000", "Azimuty: použito 3, vyřazeno 0",
             "čára ukazuje směr k vysílači" })
        EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line;
}
