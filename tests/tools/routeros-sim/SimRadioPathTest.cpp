#include "SimRadioPath.h"

#include <gtest/gtest.h>

// A transmitter at N50 E14, heard from 500 m south of it.
TEST(SimRadioPath, LevelFollowsDistanceAndWhereTheAntennaPoints)
{
    const SimScenario scenario = SimScenario::Parse(
        QStringLiteral("instruments /tmp/state\nap 00:0C:42:11:22:33 lat=50 lon=14 power=-5\n"));
    EXPECT_EQ(scenario.Instruments, QStringLiteral("/tmp/state"));
    const SimDevice& transmitter = scenario.Devices.at(0);
    ASSERT_TRUE(transmitter.Placed);

    // Heading 350 + rotator 10: the antenna points north, at it.
    const std::optional<SimAntenna> north
        = SimRadioPath::ParseAntenna("lat=49.9955034 lon=14.0000000 heading=350.0 rotator=10.0\n");
    ASSERT_TRUE(north);
    EXPECT_DOUBLE_EQ(north->Azimuth, 0);
    const double front = SimRadioPath::MeanLevel(transmitter, *north);
    EXPECT_NEAR(front, -5 - 27 * std::log10(500.0), 0.1);

    const struct
    {
        double azimuth;
        double below;
    } pattern[] = { { 30, 3.1 }, { 330, 3.1 }, { 90, 25 }, { 180, 25 } };
    for (const auto& c : pattern) {
        SimAntenna turned = *north;
        turned.Azimuth = c.azimuth;
        EXPECT_NEAR(front - SimRadioPath::MeanLevel(transmitter, turned), c.below, 0.2) << c.azimuth;
    }
    // Twice as far: 8.1 dB less.
    SimAntenna farther = *north;
    farther.Lat = 49.9910068;
    EXPECT_NEAR(front - SimRadioPath::MeanLevel(transmitter, farther), 27 * std::log10(2.0), 0.1);

    // Noise of 2 dB about the mean.
    SimRadioPath path;
    double sum = 0;
    for (int i = 0; i < 400; ++i)
        sum += path.Level(transmitter, *north);
    EXPECT_NEAR(sum / 400, front, 0.5);

    // Without a fix or a heading nothing is known.
    EXPECT_FALSE(SimRadioPath::ParseAntenna("heading=10.0 rotator=0.0\n"));
    EXPECT_FALSE(SimRadioPath::ParseAntenna("lat=50 lon=14 rotator=0.0\n"));
    EXPECT_FALSE(SimRadioPath::ReadAntenna(QStringLiteral("/nonexistent/state")));
}
