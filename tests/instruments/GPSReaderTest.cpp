/*
 * Feeds RMC sentences to a TGPSReader through LinesToReader and checks the published fix field by
 * field: coordinates from degrees and minutes, hemisphere letters, UTC time, and a two-digit year
 * placed in the current century. Bad checksums, a void status and broken fields clear the fix to
 * zeros, while sentences the reader does not recognise leave the last fix in place. Further tests
 * cover timeouts, a port error, and the speed and course that ParseSentence returns.
 */
#include "NmeaSentence.h"
#include "LinesToReader.h"
#include "instruments/TGPSReader.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

// 4807.038 is 48 degrees and 7.038 minutes, so 48 + 7.038 / 60 = 48.1173; likewise 01131.000 gives
// 11 + 31 / 60 = 11.516667. These are the values in kExampleFix.
const QByteArray kExample = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";

// A $GPRMC body with its correct checksum.
QByteArray Gprmc(const QByteArray& fields)
{
    return NmeaSentence("GPRMC," + fields).trimmed();
}

QDate ThisCentury(int yy, int month, int day)
{
    // In 2025, 2025 / 100 * 100 + 94 gives 2094, so the expected date puts the two-digit year in
    // the current century rather than the previous one.
    return QDate(QDate::currentDate().year() / 100 * 100 + yy, month, day);
}

struct Fix
{
    double lat;
    char latChar;
    double lon;
    char lonChar;
    QTime time;
    QDate date;
};

// The example's fix.
const Fix kExampleFix { 48.1173, 'N', 11.516667, 'E', QTime(12, 35, 19), ThisCentury(94, 3, 23) };

struct SentenceCase
{
    const char* name;
    QByteArray line;
    std::optional<Fix> fix; // nullopt: all zero
};

void PrintTo(const SentenceCase& c, std::ostream* os)
{
    *os << c.name;
}

class GPSReaderSentenceTest : public ::testing::TestWithParam<SentenceCase>
{
protected:
    std::optional<TGPRMCData> Send(const QByteArray& line) { return gps_.Send(line); }

    LinesToReader<TGPSReader, TGPRMCData> gps_ { TSimInstrument::Gps,
        [](const TGPSReader& reader) { return reader.GPSData(); } };
};

// Each line follows the example sentence, so "not recognised" keeps the example's fix.
TEST_P(GPSReaderSentenceTest, TurnsTheSentenceIntoTheFix)
{
    const SentenceCase& c = GetParam();
    ASSERT_TRUE(Send(kExample));
    const std::optional<TGPRMCData> data = Send(c.line);
    ASSERT_TRUE(data);
    // A cleared fix must have every field zero or null, not just Valid false.
    if (!c.fix) {
        EXPECT_FALSE(data->Valid);
        EXPECT_EQ(data->LatCoord, 0);
        EXPECT_EQ(data->LongCoord, 0);
        EXPECT_TRUE(data->LatChar.isNull());
        EXPECT_TRUE(data->LongChar.isNull());
        EXPECT_TRUE(data->Time.isNull());
        EXPECT_TRUE(data->Date.isNull());
        return;
    }
    EXPECT_TRUE(data->Valid);
    EXPECT_NEAR(data->LatCoord, c.fix->lat, 1e-6);
    EXPECT_EQ(data->LatChar, QLatin1Char(c.fix->latChar));
    EXPECT_NEAR(data->LongCoord, c.fix->lon, 1e-6);
    EXPECT_EQ(data->LongChar, QLatin1Char(c.fix->lonChar));
    EXPECT_EQ(data->Time, c.fix->time);
    EXPECT_EQ(data->Date, c.fix->date);
}

INSTANTIATE_TEST_SUITE_P(Sentences, GPSReaderSentenceTest,
    ::testing::Values(SentenceCase { "example", kExample, kExampleFix },
        SentenceCase { "wrong checksum", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6B",
            std::nullopt },
        SentenceCase { "lower-case checksum", "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6a",
            std::nullopt },
        SentenceCase { "status V", Gprmc("123519,V,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W"),
            std::nullopt },
        SentenceCase { "empty latitude", Gprmc("123519,A,,N,01131.000,E,022.4,084.4,230394,003.1,W"), std::nullopt },
        SentenceCase { "letters in longitude", Gprmc("123519,A,4807.038,N,011x1.000,E,022.4,084.4,230394,,"),
            std::nullopt },
        SentenceCase { "cut after the latitude", Gprmc("123519,A,4807.038,N"), std::nullopt },
        SentenceCase { "GNRMC not recognised",
            NmeaSentence("GNRMC,010203,A,1000.000,S,02000.000,W,0,0,010100,,").trimmed(), kExampleFix },
        SentenceCase { "other sentence", NmeaSentence("GPGGA,123519,4807.038,N,01131.000,E,1,08,0.9,545.4,M,,,,").trimmed(),
            kExampleFix },
        SentenceCase { "south, west, fractions of seconds",
            Gprmc("235959.75,A,3352.1280,S,15112.5600,W,0.0,0.0,311299,,"),
            Fix { 33.868800, 'S', 151.209333, 'W', QTime(23, 59, 59), ThisCentury(99, 12, 31) } },
        SentenceCase { "empty hemispheres", Gprmc("123519,A,4807.038,,01131.000,,0,0,230394,,"),
            Fix { 48.1173, '?', 11.516667, '?', QTime(12, 35, 19), ThisCentury(94, 3, 23) } },
        SentenceCase { "impossible time and date", Gprmc("256199,A,4807.038,N,01131.000,E,0,0,310294,,"),
            Fix { 48.1173, 'N', 11.516667, 'E', QTime(), QDate() } }),
    [](const ::testing::TestParamInfo<SentenceCase>& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so "wrong
        // checksum" becomes "wrong_checksum".
        std::string name = info.param.name;
        std::replace_if(name.begin(), name.end(), [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); }, '_');
        return name;
    });

TEST_F(GPSReaderSentenceTest, TimeoutsKeepTheLastFix)
{
    // Reopening with the short timeout of 50 makes the two timeouts come quickly.
    gps_.Open(50);
    ASSERT_TRUE(Send(kExample));
    const std::optional<TGPRMCData> fix = gps_.ValueAfterTwoTimeouts(QStringLiteral("GPRMC"));
    ASSERT_TRUE(fix);
    EXPECT_TRUE(fix->Valid);
    EXPECT_NEAR(fix->LatCoord, kExampleFix.lat, 1e-6);
    EXPECT_TRUE(gps_.Reader().Connected());
}

TEST_F(GPSReaderSentenceTest, APortErrorClearsTheFixAndClosesThePort)
{
    ASSERT_TRUE(Send(kExample));
    TGPSReader& reader = gps_.Reader();
    // Unlike a timeout, hanging up the simulated port is a port error: the reader must disconnect
    // and zero the fix.
    gps_.Sim().HangUp(TSimInstrument::Gps);
    EXPECT_TRUE(WaitUntil([&reader] { return !reader.Connected(); }));
    EXPECT_FALSE(reader.GPSData().Valid);
    EXPECT_EQ(reader.GPSData().LatCoord, 0);
    // The loop goes on with the port closed; the owner reconnects.
    EXPECT_TRUE(reader.IsRunning());
}

} // namespace

TEST(GPSReaderMotion, SpeedAndCourseComeWithTheFixWhenTheSentenceHasBoth)
{
    // Speed 22.4 and course 84.4 are the seventh and eighth fields of the example sentence; 2024
    // is passed as the year argument.
    const TGPRMCData moving = TGPSReader::ParseSentence(QString::fromLatin1(kExample), 2024);
    EXPECT_TRUE(moving.HasMotion);
    EXPECT_DOUBLE_EQ(moving.SpeedKnots, 22.4);
    EXPECT_DOUBLE_EQ(moving.CourseDegrees, 84.4);
    // A missing course, a missing speed or a speed that is not a number must leave the fix valid,
    // but without motion and with a speed of 0.
    for (const QByteArray& fields : { QByteArray("123519,A,4807.038,N,01131.000,E,022.4,,230394,,"),
             QByteArray("123519,A,4807.038,N,01131.000,E,,084.4,230394,,"),
             QByteArray("123519,A,4807.038,N,01131.000,E,fast,084.4,230394,,") }) {
        const TGPRMCData fix = TGPSReader::ParseSentence(QString::fromLatin1(Gprmc(fields)), 2024);
        EXPECT_TRUE(fix.Valid) << fields.constData();
        EXPECT_FALSE(fix.HasMotion) << fields.constData();
        EXPECT_EQ(fix.SpeedKnots, 0) << fields.constData();
    }
}
