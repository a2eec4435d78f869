/*
 * Pins the coordinate helpers: how a signed degree value becomes a hemisphere letter and back, how
 * lettered, packed DMS and free-form texts are parsed and written, how stored letter-and-magnitude
 * pairs become a position or none, and how a line holding a MAC and two coordinates in any order
 * is split. Most cases are table-driven, with each row printed when it fails.
 */
#include "core/Coordinates.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

TEST(Coordinates, LetterRules)
{
    // Zero counts as south. "14.5w" shows that a trailing letter is read and upper-cased. A text
    // without a letter gives "?", while an empty text gives "".
    EXPECT_EQ(LatitudeLetter(0), "S");
    EXPECT_EQ(LatitudeLetter(0.1), "N");
    EXPECT_EQ(HemisphereOfText(""), "");
    EXPECT_EQ(HemisphereOfText("14.5w"), "W");
    EXPECT_EQ(HemisphereOfText("14.5"), "?");
    // "?" and "" give kNoCoordinate instead of a value, and a lower-case "w" still negates.
    EXPECT_EQ(ApplyHemisphereSign("?", 10), kNoCoordinate);
    EXPECT_EQ(ApplyHemisphereSign("", 10), kNoCoordinate);
    EXPECT_EQ(ApplyHemisphereSign("w", 10), -10);
    EXPECT_EQ(ApplyHemisphereSign("N", 10), 10);
}

// The two signed-to-letter rules part at 0: the stored texts (and the watch
// list's catch position) put it south and west, the stored form of a signed
// value (imports, estimates, the command line) north and east.
TEST(Coordinates, SignedToLetteredEdges)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct
    {
        double value;
        const char* latitudeLetter;
        const char* longitudeLetter;
        char storedLatitude;
        char storedLongitude;
        double magnitude;
    } cases[] = {
        { 50.5, "N", "E", 'N', 'E', 50.5 },
        { -33.9, "S", "W", 'S', 'W', 33.9 },
        { 0.0, "S", "W", 'N', 'E', 0 },
        { -0.0, "S", "W", 'N', 'E', 0 },
        { 1e-9, "N", "E", 'N', 'E', 1e-9 },
        { -1e-9, "S", "W", 'S', 'W', 1e-9 },
        { nan, "S", "W", 'N', 'E', nan },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LatitudeLetter(c.value), c.latitudeLetter) << c.value;
        EXPECT_EQ(LongitudeLetter(c.value), c.longitudeLetter) << c.value;
        const TLetteredCoordinate latitude = StoredLatitude(c.value);
        const TLetteredCoordinate longitude = StoredLongitude(c.value);
        EXPECT_EQ(latitude.Letter, QChar::fromLatin1(c.storedLatitude)) << c.value;
        EXPECT_EQ(longitude.Letter, QChar::fromLatin1(c.storedLongitude)) << c.value;
        // NaN never compares equal, so a NaN row is checked with isnan instead of EXPECT_EQ.
        if (std::isnan(c.magnitude)) {
            EXPECT_TRUE(std::isnan(latitude.Magnitude) && std::isnan(longitude.Magnitude));
        } else {
            EXPECT_EQ(latitude.Magnitude, c.magnitude) << c.value;
            EXPECT_EQ(longitude.Magnitude, c.magnitude) << c.value;
            // The stored magnitude never keeps the sign bit, so -0.0 comes back as +0 with
            // 'N'/'E'.
            EXPECT_FALSE(std::signbit(latitude.Magnitude)) << c.value;
        }
    }
}

// A letter of either case signs; "?", no letter or any other letter keeps the
// magnitude, where ApplyHemisphereSign reports no coordinate for "?" and none.
TEST(Coordinates, LetteredToSignedEdges)
{
    const struct
    {
        QChar letter;
        double signedValue;
        double applied;
    } cases[] = {
        { u'N', 12.5, 12.5 },
        { u'E', 12.5, 12.5 },
        { u'S', -12.5, -12.5 },
        { u'W', -12.5, -12.5 },
        { u's', -12.5, -12.5 },
        { u'w', -12.5, -12.5 },
        { u'n', 12.5, 12.5 },
        { u'?', 12.5, kNoCoordinate },
        { QChar(), 12.5, kNoCoordinate },
        { u'X', 12.5, 12.5 },
    };
    for (const auto& c : cases) {
        // SignedCoordinate negates for S and W in either case and keeps the magnitude for every
        // other letter. In contrast, ApplyHemisphereSign turns "?" and the empty letter into
        // kNoCoordinate.
        EXPECT_EQ(SignedCoordinate(12.5, c.letter), c.signedValue) << QString(c.letter).toStdString();
        EXPECT_EQ(ApplyHemisphereSign(LetterText(c.letter), 12.5), c.applied)
            << QString(c.letter).toStdString();
        // Each letter, including the null QChar, survives the trip to text and back.
        EXPECT_EQ(LetterOf(LetterText(c.letter)), c.letter);
    }
    // A two-letter text such as "SW" is not taken as a negative hemisphere.
    EXPECT_FALSE(IsNegativeHemisphere(QStringLiteral("SW")));
    // With packed DMS, "s" negates and "?" keeps the positive value: the six digits "501530" read
    // as 50°15'30".
    EXPECT_EQ(
        PackedDmsToDegrees(QStringLiteral("501530"), QStringLiteral("s")), -(50 + 15.0 / 60 + 30.0 / 3600));
    EXPECT_EQ(
        PackedDmsToDegrees(QStringLiteral("501530"), QStringLiteral("?")), 50 + 15.0 / 60 + 30.0 / 3600);
}

TEST(Coordinates, StoredPositionsWithoutAPlaceAreNone)
{
    const struct
    {
        double lat;
        char latChar;
        double lon;
        char lonChar;
        std::optional<std::pair<double, double>> signedPosition;
    } cases[] = {
        { 50.25, 'N', 14.5, 'E', std::pair { 50.25, 14.5 } },
        { 33.9, 's', 3.7, 'w', std::pair { -33.9, -3.7 } },
        { 0, 'N', 3.7, 'W', std::pair { 0.0, -3.7 } },
        // No fix: 0 with "?".
        { 0, '?', 0, '?', std::nullopt },
        { 50.25, '?', 14.5, 'E', std::nullopt },
        { 50.25, '\0', 14.5, '\0', std::nullopt },
        { 14.5, 'E', 50.25, 'N', std::nullopt },
        { 0, 'N', 0, 'E', std::nullopt },
        { 90.5, 'N', 14.5, 'E', std::nullopt },
        { 50.25, 'N', -14.5, 'E', std::nullopt },
    };
    // A position comes back only for letters that fit their axis and magnitudes in range. Each of
    // these gives none: "?" or no letter, E on the latitude, a latitude of 90.5, a negative
    // magnitude, and 0/0 with real letters. A zero latitude with a nonzero longitude is still a
    // position.
    for (const auto& c : cases) {
        const std::optional<TGeoPosition> position
            = StoredPosition(c.lat, QChar::fromLatin1(c.latChar), c.lon, QChar::fromLatin1(c.lonChar));
        ASSERT_EQ(position.has_value(), c.signedPosition.has_value())
            << c.lat << c.latChar << c.lon << c.lonChar;
        if (position) {
            EXPECT_EQ(position->Lat, c.signedPosition->first);
            EXPECT_EQ(position->Lon, c.signedPosition->second);
        }
    }
}

TEST(Coordinates, LetteredTexts)
{
    // Each text is a letter followed by the magnitude, with a comma as the decimal point. The
    // magnitude is rounded to eight decimals (33.123456789 gives 33,12345679), and zero is written
    // "S0".
    EXPECT_EQ(LongitudeToText(-14.5), "W14,5");
    EXPECT_EQ(LongitudeToText(14.4213), "E14,4213");
    EXPECT_EQ(LatitudeToText(50.0823), "N50,0823");
    EXPECT_EQ(LatitudeToText(-33.123456789), "S33,12345679");
    EXPECT_EQ(LatitudeToText(0), "S0");
}

TEST(Coordinates, ParseLettered)
{
    struct Case
    {
        QString text;
        double expected;
    };
    // The letter may lead or trail, in either case, and surrounding spaces are ignored. Both comma
    // and point are accepted as the decimal point. A number without a letter, or a letter without
    // a number, gives kNoCoordinate.
    const Case cases[] = {
        { "N50,0823", 50.0823 }, { "14.42W", -14.42 }, { "S33.9", -33.9 }, { "S33,5", -33.5 },
        { "50.08", kNoCoordinate }, { "33,5", kNoCoordinate }, { " e14,5 ", 14.5 }, { "N", kNoCoordinate },
        { "Nxx", kNoCoordinate },
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ParseLetteredCoordinate(c.text), c.expected) << c.text.toStdString();
}

TEST(Coordinates, PackedDms)
{
    EXPECT_DOUBLE_EQ(PackedDmsToDegrees("500503250", "N"), 50 + 5 / 60.0 + 3.25 / 3600);
    EXPECT_DOUBLE_EQ(PackedDmsToDegrees("50050325", "N"), 50 + 5 / 60.0 + 3 / 3600.0);
    // A text of only five digits, or one with a non-digit, gives kNotANumber. Seven digits with a
    // leading zero read as 14°25'30".
    EXPECT_DOUBLE_EQ(PackedDmsToDegrees("50050", "N"), kNotANumber);
    EXPECT_DOUBLE_EQ(PackedDmsToDegrees("0142530", "W"), -(14 + 25 / 60.0 + 30 / 3600.0));
    EXPECT_DOUBLE_EQ(PackedDmsToDegrees("50x503", "N"), kNotANumber);
}

TEST(Coordinates, DecimalAndDms)
{
    EXPECT_DOUBLE_EQ(ParseDecimalText("14,5"), 14.5);
    EXPECT_DOUBLE_EQ(ParseDecimalText("abc"), kNotANumber);
    const QString point = QLocale::system().decimalPoint();
    // Worked example: 0.0823° × 60 = 4.938', so 4'. Then 0.938 × 60 = 56.28", written with the
    // system decimal point.
    EXPECT_EQ(DegreesToDmsText(50.0823), "50°4'56" + point + "28\"");
    // An absurd magnitude (a GPS field of forty nines) has no degree text.
    EXPECT_EQ(DegreesToDmsText(1e41), QString::fromUtf8("CHYBA při převodu"));
}

TEST(Coordinates, NormalizeInput)
{
    const QString point = QLocale::system().decimalPoint();
    EXPECT_EQ(NormalizeCoordinateInput("", "N", true), "");
    // When the last argument is false, a trailing W negates and the comma becomes ".". When it is
    // true, the given default letter is put in front, and a bare letter becomes "N0".
    EXPECT_EQ(NormalizeCoordinateInput("14,5W", "E", false), "-14.5");
    EXPECT_EQ(NormalizeCoordinateInput("14,5", "E", true), "E14.5");
    EXPECT_EQ(NormalizeCoordinateInput("N", "N", true), "N0");
    const double dms = NormalizeCoordinateInput("50°05'03.25\"N", "", false).replace(point, ".").toDouble();
    EXPECT_NEAR(dms, 50 + 5 / 60.0 + 3.25 / 3600, 1e-12);
    const double west = NormalizeCoordinateInput("14°25'30\"W", "", false).replace(point, ".").toDouble();
    EXPECT_NEAR(west, -(14 + 25 / 60.0 + 30 / 3600.0), 1e-12);
}

TEST(Coordinates, Validity)
{
    // The latitude limit sits between 85.05 and 85.06. The longitude limit is 180 inclusive.
    EXPECT_FALSE(IsValidLatitudeText("85,06"));
    EXPECT_TRUE(IsValidLatitudeText("-85,05"));
    EXPECT_TRUE(IsValidLongitudeText("-180"));
    EXPECT_FALSE(IsValidLongitudeText("180.1"));
    EXPECT_FALSE(IsValidLongitudeText("x"));
    // Only the shape of the MAC is checked: six colon-separated pairs, with surrounding spaces
    // allowed. Its characters need not be hex, and dashes or a short last group fail.
    EXPECT_TRUE(IsValidMacText("zz:zz:zz:zz:zz:zz"));
    EXPECT_TRUE(IsValidMacText(" 00:0C:42:11:22:33 "));
    EXPECT_FALSE(IsValidMacText("00-0C-42-11-22-33"));
    EXPECT_FALSE(IsValidMacText("00:0C:42:11:22:3"));
}

TEST(Coordinates, MacAndPosition)
{
    struct Case
    {
        QString line;
        bool ok;
        QString mac, lon, lat;
    };
    const Case cases[] = {
        { "00:0C:42:11:22:33;50.08;14.42", true, "00:0C:42:11:22:33", "14.42", "50.08" },
        { "14.42;00:0C:42:11:22:33;50.08", true, "00:0C:42:11:22:33", "50.08", "14.42" },
        { "50.08N;14.42W;00:0C:42:11:22:33", true, "00:0C:42:11:22:33", "-14.42", "50.08" },
        { "14.4E;50.1N;00:0C:42:11:22:33", true, "00:0C:42:11:22:33", "14.4", "50.1" },
        { "00:0C:42:11:22:33;14.4W;50.1", true, "00:0C:42:11:22:33", "-14.4", "50.1" },
        { "14.4E;14.4N;00:0C:42:11:22:33", true, "00:0C:42:11:22:33", "14.4", "14.4" },
        { "no mac;50;14", false, "", "", "" },
        { "00:0C:42:11:22:33;150;160", false, "00:0C:42:11:22:33", "", "" },
        { "00:0C:42:11:22:33;50", false, "00:0C:42:11:22:33", "", "50" },
    };
    for (const Case& c : cases) {
        // Lettered fields are placed by their letter and given back as signed text (14.42W gives
        // "-14.42"). Unlettered fields fill latitude first, then longitude, in field order. When
        // the line has no MAC, all outputs are empty. When the values are out of range, only the
        // MAC is kept. With a single number, that value is set as latitude but Ok is false.
        const auto r = ParseMacAndPosition(c.line, ";");
        EXPECT_EQ(r.Ok, c.ok) << c.line.toStdString();
        EXPECT_EQ(r.Mac, c.mac) << c.line.toStdString();
        EXPECT_EQ(r.Longitude, c.lon) << c.line.toStdString();
        EXPECT_EQ(r.Latitude, c.lat) << c.line.toStdString();
    }
}
