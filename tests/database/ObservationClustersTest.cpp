/*
 * Checks how an association setting is read from its text and turned into a tolerance in degrees,
 * and how ThinToClusters collapses a walk of observation rows into clusters. Place puts each row a
 * given number of metres north of 50 N, 14.4 E, so distances between test rows are exact and rows
 * further along the walk carry later times. The cluster tests walk the rows in list order and
 * check which row lends each cluster its level, noise, time, azimuth and frequency, and which
 * row's position the cluster keeps.
 */
#include "database/AssociationSetting.h"
#include "database/ObservationClusters.h"

#include <gtest/gtest.h>

namespace {

// Metres to degrees of latitude on the haversine sphere.
constexpr double kDegreesPerMeter = 1 / 111226.3;

// Noise is always 30 below the level, so a cluster's noise shows which row lent its level: level
// -60 gives noise -90. Time grows one second per metre.
TObservationRow Place(double northMeters, int level, const QString& ssid = "net", int freq = 2412)
{
    TObservationRow row;
    row.Ssid = ssid;
    row.Freq = freq;
    row.Azimut = 90;
    row.Level = level;
    row.Noise = level - 30;
    row.Snr = 30;
    row.LatCoord = 50 + northMeters * kDegreesPerMeter;
    row.LongCoord = 14.4;
    row.LatChar = "N";
    row.LongChar = "E";
    row.Date = QDate(2024, 5, 1);
    row.Time = QTime(10, 0).addSecs(static_cast<int>(northMeters));
    return row;
}

} // namespace

TEST(AssociationSetting, ParsesThreeItems)
{
    struct Case
    {
        const char* text;
        int distance;
        int days;
        bool on;
    };
    // The cases show the rules: exactly three items, with the trailing semicolon optional; four or
    // two items give all defaults (500, 1, on); distance is held to 10..30000 and days to 0..365;
    // an unreadable number falls back to its own default while the other items still count.
    const Case cases[] = {
        {"500;1;1;", 500, 1, true},
        {"500;1;0;", 500, 1, false},
        {"100;0;1", 100, 0, true},
        {"5;400;yes;", 10, 365, true},
        {"40000;-1;1;", 30000, 0, true},
        {"x;y;0;", 500, 1, false},
        {"1000;2;0;7;", 500, 1, true},
        {"1000;0", 500, 1, true},
        {"", 500, 1, true},
    };
    for (const Case& c : cases) {
        const TAssociationSetting setting = TAssociationSetting::Parse(c.text);
        EXPECT_EQ(setting.DistanceMeters, c.distance) << c.text;
        EXPECT_EQ(setting.Days, c.days) << c.text;
        EXPECT_EQ(setting.On, c.on) << c.text;
    }
}

TEST(AssociationSetting, ToleranceFollowsTheLatitude)
{
    // 500 m is 500 * kDegreesPerMeter = 0.00449 degrees at the equator; divided by cos 50 degrees
    // (0.643), it grows to 0.00699.
    EXPECT_NEAR(AssociationToleranceDegrees(500, 50), 0.00699, 0.00001);
    EXPECT_NEAR(AssociationToleranceDegrees(500, 0), 0.00449, 0.00001);
}

TEST(ObservationClusters, NearPlacesCollapseFarPlacesStay)
{
    // 0 m, 5 m (stronger), 25 m, 30 m: two clusters.
    const QList<TObservationRow> clusters = ThinToClusters({Place(0, -80), Place(5, -60), Place(25, -70), Place(30, -75)});
    // The rows at 0 and 5 m merge. The row at 25 m is too far from 0, so it opens a second
    // cluster, which the row at 30 m joins. Each cluster takes its strongest row's level, noise
    // and time, but keeps its first row's position.
    ASSERT_EQ(clusters.size(), 2);
    EXPECT_EQ(clusters[0].Level, -60);
    EXPECT_EQ(clusters[0].Noise, -90);
    EXPECT_EQ(clusters[0].Time, Place(5, -60).Time);
    EXPECT_DOUBLE_EQ(clusters[0].LatCoord, Place(0, -80).LatCoord); // keeps its first position
    EXPECT_EQ(clusters[1].Level, -70);
    EXPECT_DOUBLE_EQ(clusters[1].LatCoord, Place(25, -70).LatCoord);

    // The radius counts from the cluster's first position, not the last one.
    EXPECT_EQ(ThinToClusters({Place(0, -80), Place(15, -80), Place(30, -80)}).size(), 2);
    EXPECT_TRUE(ThinToClusters({}).isEmpty());
}

TEST(ObservationClusters, MergingKeepsKnownValues)
{
    // The later, weaker row has a blank SSID and -1 for frequency and azimuth, but it has a radio
    // name that the first row lacks: only that name crosses over.
    TObservationRow later = Place(3, -90, "  ", -1);
    later.Azimut = -1;
    later.RadioName = "router";
    const QList<TObservationRow> clusters = ThinToClusters({Place(0, -80, "first", 5180), later});
    ASSERT_EQ(clusters.size(), 1);
    EXPECT_EQ(clusters[0].Ssid, "first");
    EXPECT_EQ(clusters[0].RadioName, "router");
    EXPECT_EQ(clusters[0].Freq, 5180);
    EXPECT_EQ(clusters[0].Azimut, 90);
    EXPECT_EQ(clusters[0].Level, -80); // the weaker place brings no level
}

TEST(ObservationClusters, PlacesWithoutPosition)
{
    TObservationRow unknown = Place(0, -50);
    unknown.LatChar = "?";
    unknown.LongChar = "?";
    // A cluster without a position takes nothing; a place without one cannot
    // be measured and joins the pending cluster.
    EXPECT_EQ(ThinToClusters({unknown, Place(0, -80)}).size(), 2);
    const QList<TObservationRow> joined = ThinToClusters({Place(0, -80), unknown});
    ASSERT_EQ(joined.size(), 1);
    // The row without a position is stronger, so its level wins even though its distance is never
    // measured.
    EXPECT_EQ(joined[0].Level, -50);
}

TEST(ObservationClusters, AzimuthAndFrequencyStayWithTheLevel)
{
    // Places within 20 m of each other, walked in this order; each one's level
    // was heard at its azimuth and frequency in observation LevelId.
    struct Heard
    {
        int level;
        int azimut;
        int freq;
        qint64 levelId;
    };
    struct Case
    {
        const char* what;
        std::vector<Heard> places;
        int level;
        int azimut;
        int freq;
    };
    // The two equal-level cases show that ties go to the larger LevelId, not to walking order:
    // LevelId 2 beats 1, and 7 beats the later 4.
    const Case cases[] = {
        {"the strongest in the middle", {{-80, 10, 2412, 1}, {-60, 144, 2417, 2}, {-70, 167, 2422, 3}}, -60, 144, 2417},
        {"the strongest first", {{-55, 30, 5180, 1}, {-75, 200, 5200, 2}}, -55, 30, 5180},
        {"equal levels: the newer hearing", {{-60, 10, 2412, 1}, {-60, 50, 2417, 2}}, -60, 50, 2417},
        {"equal levels heard in the other order", {{-60, 10, 2412, 7}, {-60, 50, 2417, 4}}, -60, 10, 2412},
        {"an unknown value is filled in by a weaker place", {{-50, -1, -1, 1}, {-70, 80, 5500, 2}}, -50, 80, 5500},
        {"an unknown value never replaces a known one", {{-70, 80, 5500, 1}, {-50, -1, -1, 2}}, -50, 80, 5500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<TObservationRow> places;
        for (const Heard& heard : c.places) {
            // Using places.size() as the distance puts the rows 0, 1 and 2 m north, all within one
            // cluster.
            TObservationRow place = Place(places.size(), heard.level);
            place.Azimut = heard.azimut;
            place.Freq = heard.freq;
            place.LevelId = heard.levelId;
            places.append(place);
        }
        const QList<TObservationRow> clusters = ThinToClusters(places);
        ASSERT_EQ(clusters.size(), 1);
        EXPECT_EQ(clusters[0].Level, c.level);
        EXPECT_EQ(clusters[0].Azimut, c.azimut);
        EXPECT_EQ(clusters[0].Freq, c.freq);
    }
}
