/*
 * Checks StampObservation, which combines the split fields of one scan line with an instrument
 * snapshot into a record holding position, time and azimuth, together with CombinedAzimuth and the
 * round trip of the system date and time texts. There are two paths. With empty imported texts,
 * the position comes from the snapshot's GPS data and the date and time from the clock argument.
 * With all four texts filled, they are parsed instead, and failures are reported in ImportError.
 * The fixed kNow lets each test tell clock time from imported or GPS time exactly.
 */
#include "measurement/ObservationStamp.h"
#include "core/SystemDateTime.h"

#include <gtest/gtest.h>

namespace {

// Passed as the clock argument, so a record stamped from the clock equals it exactly.
const QDateTime kNow(QDate(2024, 5, 6), QTime(13, 4, 5));

// Field order as the stamp reads it: online flag, attributes, MAC, SSID, radio name, frequency,
// level, noise (empty here) and SNR.
QStringList Fields(const QString& online, const QString& freq = "5180")
{
    return { online, "A", "00:0C:42:11:22:33", "net1", "ap-north", freq, "-67", "", "40" };
}

// GPS data with its own position, date and time; only Valid varies, which shows when the position
// is taken and that the GPS date and time never reach the record.
TGPRMCData Fix(bool valid)
{
    TGPRMCData fix;
    fix.LongCoord = 14.42;
    fix.LatCoord = 50.08;
    fix.LongChar = 'E';
    fix.LatChar = 'N';
    fix.Date = QDate(2020, 1, 1);
    fix.Time = QTime(1, 2, 3);
    fix.Valid = valid;
    return fix;
}

} // namespace

TEST(ObservationStamp, Azimuth)
{
    struct Case
    {
        int compass;
        int rotator;
        bool compassOnly;
        int expected;
    };
    // With both values known and compassOnly false, the sum is taken modulo 360, so 350 + 20 = 370
    // gives 10 and 180 + 180 gives 0. A missing compass gives kNoAzimuth whatever the rotator
    // holds.
    const Case cases[] = {
        { 30, 90, true, -30 },            // compass only: negated
        { 0, kNoRotatorPosition, true, 0 }, // heading 0 stays 0
        { kNoCompassHeading, 90, true, kNoAzimuth },
        { kNoCompassHeading, 90, false, kNoAzimuth }, // rotator alone gives nothing
        { 350, 20, false, 10 },           // compass + rotator, modulo 360
        { 100, 0, false, 100 },
        { 180, 180, false, 0 },
        { 45, kNoRotatorPosition, false, -45 }, // rotator unknown: compass only
    };
    // The streamed inputs name the failing row, which EXPECT_EQ alone would not.
    for (const Case& c : cases)
        EXPECT_EQ(CombinedAzimuth(c.compass, c.rotator, c.compassOnly), c.expected)
            << c.compass << " " << c.rotator << " " << c.compassOnly;
}

// Empty imported texts select the live path; with compassOnly set, heading 12 is stamped as -12.
TEST(ObservationStamp, LivePathUsesFixAndClock)
{
    TInstrumentSnapshot snapshot;
    snapshot.Gps = Fix(true);
    snapshot.CompasAzimut = 12;
    const TStampedObservation valid = StampObservation(Fields("1"), {}, snapshot, true, kNow);
    EXPECT_EQ(valid.Record.LongCoord, 14.42);
    EXPECT_EQ(valid.Record.LatCoord, 50.08);
    EXPECT_EQ(valid.Record.LongChar, QChar('E'));
    EXPECT_EQ(valid.Record.LatChar, QChar('N'));
    // The GPS time is not used: the computer clock stamps the observation.
    EXPECT_EQ(valid.Record.Date, kNow.date());
    EXPECT_EQ(valid.Record.Time, kNow.time());
    EXPECT_EQ(valid.Record.Azimut, -12);
    EXPECT_TRUE(valid.ImportError.isEmpty());

    // Invalid GPS data gives a zero position with '?' letters instead of the coordinates it still
    // holds.
    snapshot.Gps = Fix(false);
    const TStampedObservation noFix = StampObservation(Fields("1"), {}, snapshot, true, kNow);
    EXPECT_EQ(noFix.Record.LongCoord, 0);
    EXPECT_EQ(noFix.Record.LatCoord, 0);
    EXPECT_EQ(noFix.Record.LongChar, QChar('?'));
    EXPECT_EQ(noFix.Record.LatChar, QChar('?'));
}

TEST(ObservationStamp, Fields)
{
    const TStampedObservation online = StampObservation(Fields("1"), {}, {}, true, kNow);
    EXPECT_TRUE(online.Online);
    EXPECT_EQ(online.Mac, "00:0C:42:11:22:33");
    EXPECT_TRUE(online.FreqKnown);
    EXPECT_EQ(online.Record.Freq, 5180);
    EXPECT_EQ(online.Record.Level, -67);
    EXPECT_EQ(online.Record.Noise, -1); // empty field
    EXPECT_EQ(online.Record.SNR, 40);
    EXPECT_EQ(online.Record.Attributes, "A");

    // A non-numeric frequency clears FreqKnown, keeps the raw text in FreqText and stores -1.
    const TStampedObservation offline = StampObservation(Fields("0", "x51"), {}, {}, true, kNow);
    EXPECT_FALSE(offline.Online);
    EXPECT_FALSE(offline.FreqKnown);
    EXPECT_EQ(offline.FreqText, "x51");
    EXPECT_EQ(offline.Record.Freq, -1);

    // Texts are cut to fixed lengths: 12 attribute characters become 10, and an SSID of 120 or a
    // radio name of 101 becomes 100.
    QStringList longTexts = Fields("1");
    longTexts[1] = "ABCDEFGHIJKL";
    longTexts[3] = QString(120, 's');
    longTexts[4] = QString(101, 'r');
    const TStampedObservation cut = StampObservation(longTexts, {}, {}, true, kNow);
    EXPECT_EQ(cut.Record.Attributes, "ABCDEFGHIJ");
    EXPECT_EQ(cut.Record.Ssid.size(), 100);
    EXPECT_EQ(cut.Record.RadioName.size(), 100);

    // Only two fields: the absent MAC reads as empty and the absent level as -1.
    const TStampedObservation missing = StampObservation({ "1", "A" }, {}, {}, true, kNow);
    EXPECT_EQ(missing.Mac, "");
    EXPECT_EQ(missing.Record.Level, -1);
}

TEST(ObservationStamp, ImportedTexts)
{
    const QDate date(2023, 7, 8);
    // The expected time goes through the same text round trip, so precision the format drops is
    // lost on both sides.
    const QTime time = ParseSystemTime(SystemTimeText(QTime(9, 30, 0)));
    TInstrumentSnapshot snapshot;
    snapshot.Gps = Fix(true); // ignored on the import path

    // Both a decimal comma and a point are accepted, giving 14.5 and 50.25, with the letter in
    // front as the hemisphere.
    TImportedPositionTexts texts { "E14,5", "N50.25", SystemTimeText(QTime(9, 30, 0)), SystemDateText(date) };
    const TStampedObservation imported = StampObservation(Fields("1"), texts, snapshot, true, kNow);
    EXPECT_TRUE(imported.ImportError.isEmpty());
    EXPECT_EQ(imported.Record.LongCoord, 14.5);
    EXPECT_EQ(imported.Record.LongChar, QChar('E'));
    EXPECT_EQ(imported.Record.LatCoord, 50.25);
    EXPECT_EQ(imported.Record.LatChar, QChar('N'));
    EXPECT_EQ(imported.Record.Date, date);
    EXPECT_EQ(imported.Record.Time, time);

    // A bad time keeps the converted position and takes the clock.
    texts.TimeString = "noon";
    const TStampedObservation badTime = StampObservation(Fields("1"), texts, snapshot, true, kNow);
    // The message lists the time, date, longitude and latitude texts in that order.
    EXPECT_EQ(badTime.ImportError,
              QString("GPS import error: noon,%1,E14,5,N50.25").arg(texts.DateString));
    EXPECT_EQ(badTime.Record.LatChar, QChar('N'));
    EXPECT_EQ(badTime.Record.Date, kNow.date());
    EXPECT_EQ(badTime.Record.Time, kNow.time());

    // A bad coordinate leaves no half position behind.
    texts.TimeString = SystemTimeText(QTime(9, 30, 0));
    texts.LatString = "Nxx";
    // Nxx fails, and the longitude already converted is reset too, leaving zeros and '?' on both
    // axes.
    const TStampedObservation badLat = StampObservation(Fields("1"), texts, snapshot, true, kNow);
    EXPECT_FALSE(badLat.ImportError.isEmpty());
    EXPECT_EQ(badLat.Record.LongChar, QChar('?'));
    EXPECT_EQ(badLat.Record.LongCoord, 0);
    EXPECT_EQ(badLat.Record.LatChar, QChar('?'));

    // Any empty text means the live path.
    texts.DateString.clear();
    // One empty text is enough: the valid GPS data supplies latitude 50.08 and no error is raised.
    const TStampedObservation live = StampObservation(Fields("1"), texts, snapshot, true, kNow);
    EXPECT_TRUE(live.ImportError.isEmpty());
    EXPECT_EQ(live.Record.LatCoord, 50.08);
}

TEST(SystemDateTime, TwoDigitYearsStayInThisCentury)
{
    const QDateTime moment(QDate(2024, 5, 6), QTime(13, 4, 0));
    // The formatted moment must parse back to the same date and hour, and unreadable text gives an
    // invalid QDateTime.
    const QDateTime back = ParseSystemDateTime(SystemDateTimeText(moment));
    EXPECT_EQ(back.date(), moment.date());
    EXPECT_EQ(back.time().hour(), 13);
    EXPECT_EQ(ParseSystemDate(SystemDateText(QDate(2024, 5, 6))), QDate(2024, 5, 6));
    EXPECT_FALSE(ParseSystemDateTime("garbage").isValid());
}

TEST(ObservationStamp, ALateRotatorLeavesNoAzimuthUnlessTheCompassAloneCounts)
{
    // Heading 30 with a late rotator: kNoAzimuth without compassOnly, -30 with it.
    TInstrumentSnapshot snapshot;
    snapshot.CompasAzimut = 30;
    snapshot.RotatorLate = true;
    EXPECT_EQ(StampObservation(Fields("1"), {}, snapshot, false, kNow).Record.Azimut, kNoAzimuth);
    EXPECT_EQ(StampObservation(Fields("1"), {}, snapshot, true, kNow).Record.Azimut, -30);
}
