/*
 * Feeds compass sentences through LinesToReader into a TCompasReader and checks the heading it
 * publishes. The cases cover halves rounded to even, refusal of bad checksums and unusable fields,
 * and another talker being ignored. They also check that timeouts keep the heading and a port
 * error clears it. The last test reads the heading of the simulated compass following a GPX route.
 */
#include "NmeaSentence.h"
#include "LinesToReader.h"
#include "instruments/TCompasReader.h"
#include "TestProgramFolder.h"

#include <gtest/gtest.h>

namespace {

// Wrong asks NmeaSentence for a spoiled checksum. LowerCase keeps the correct digits but writes
// them in lower case, which the reader must refuse as well.
enum class Checksum { Right, Wrong, LowerCase };

QByteArray Sentence(const QByteArray& body, Checksum checksum)
{
    QByteArray line = NmeaSentence(body, checksum == Checksum::Wrong).trimmed();
    if (checksum == Checksum::LowerCase) {
        const QByteArray digits = line.right(2);
        // Without a letter among the two digits, lower-casing changes nothing and the case would
        // only repeat Right.
        EXPECT_NE(digits, digits.toLower()) << "pick a body whose checksum has a letter";
        line = line.left(line.size() - 2) + digits.toLower();
    }
    return line;
}

struct HeadingCase
{
    QByteArray body;
    Checksum checksum;
    int heading;
};

void PrintTo(const HeadingCase& c, std::ostream* os)
{
    *os << c.body.toStdString() << " checksum " << static_cast<int>(c.checksum);
}

class CompasReaderTest : public ::testing::TestWithParam<HeadingCase>
{
protected:
    std::optional<int32_t> Send(const QByteArray& line) { return compass_.Send(line); }

    LinesToReader<TCompasReader, int32_t> compass_ { TSimInstrument::Compass,
        [](const TCompasReader& reader) { return reader.Azimut(); } };
};

// Each line follows a heading of 45, which lines of other sentences keep.
TEST_P(CompasReaderTest, RoundsTheHeadingHalvesToEven)
{
    const HeadingCase& c = GetParam();
    ASSERT_EQ(Send(Sentence("IIHDG,45.0,,,,", Checksum::Right)), 45);
    EXPECT_EQ(Send(Sentence(c.body, c.checksum)), c.heading);
}

INSTANTIATE_TEST_SUITE_P(Headings, CompasReaderTest,
    ::testing::Values(HeadingCase { "IIHDG,123.5,,,,", Checksum::Right, 124 },
        HeadingCase { "IIHDG,122.5,,,,", Checksum::Right, 122 },
        HeadingCase { "IIHDG,0.5,,,,", Checksum::Right, 0 },
        HeadingCase { "IIHDG,359.6,,,,", Checksum::Right, 360 },
        HeadingCase { "IIHDG,17.49,2.0,E,1.5,W", Checksum::Right, 17 },
        HeadingCase { "IIHDG,123.5,,,,", Checksum::Wrong, -1 },
        HeadingCase { "IIHDG,123.5,,,,", Checksum::LowerCase, -1 },
        HeadingCase { "IIHDG,north,,,,", Checksum::Right, -1 },
        HeadingCase { "IIHDG,,,,,", Checksum::Right, -1 },
        // The heading field ends at the next ",", which this sentence lacks.
        HeadingCase { "IIHDG,123.5", Checksum::Right, -1 },
        HeadingCase { "HCHDG,200.0,,,,", Checksum::Right, 45 }));

TEST_F(CompasReaderTest, TimeoutsKeepTheHeadingAndAPortErrorClearsIt)
{
    ASSERT_EQ(Send(Sentence("IIHDG,45.0,,,,", Checksum::Right)), 45);
    TCompasReader& reader = compass_.Reader();
    // Two timeouts without an IIHDG line must not clear the heading. Hanging up the simulated port
    // must disconnect the reader and reset the heading to kNoAzimut.
    const std::optional<int32_t> kept = compass_.ValueAfterTwoTimeouts(QStringLiteral("IIHDG"));
    EXPECT_EQ(kept, 45);
    compass_.Sim().HangUp(TSimInstrument::Compass);
    EXPECT_TRUE(WaitUntil([&reader] { return !reader.Connected(); }));
    EXPECT_EQ(reader.Azimut(), TCompasReader::kNoAzimut);
}

// The simulated compass follows the course the simulated GPS drives.
TEST(CompasReaderSimTest, ReadsTheSimulatedCourse)
{
    QString error;
    TInstrumentSimOptions options = ManualOptions(TSimInstrument::Compass);
    options.CompassAutomatic = true;
    options.CompassOptions.Mode = TCompassMode::FollowCourse;
    options.GpsOptions.Route = TSimRoute::FromFile(FixturePath(QStringLiteral("instruments/route.gpx")), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    // At 36 km/h, or 10 m/s, the 715 m first leg lasts about 71 simulated seconds, so the first
    // IIHDG line is expected to read 90.
    options.GpsOptions.SpeedKmh = 36;
    options.TimeScale = 10;
    TInstrumentSim sim(options);

    TCompasReader reader;
    PublishedValues<int32_t> published(reader, [&reader] { return reader.Azimut(); });
    reader.OpenComPort(sim.PortPath(TSimInstrument::Compass), 500, 4800, 8, sbOne, QLatin1Char('N'), false, false);
    reader.Start();
    // The first leg runs east for about 715 m, some 70 simulated seconds.
    const auto heading = published.WaitFor(
        [](const auto& entry) { return entry.Line.startsWith(QLatin1String("$IIHDG")); }, 0);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->Value, 90);
}

} // namespace
