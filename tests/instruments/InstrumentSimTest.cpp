/*
 * Tests the route geometry, the GPS sentence generator and the instrument simulator as a whole.
 * Routes are checked through `PlaceAt`, which maps a distance along the route to a position and
 * course, and through their file and text parsers. Generated sentences are checked with the
 * reader's own checksum test. A real `TGPSReader` reads the simulated port, and each fix is
 * compared with the route position for the fix's own time. A state file published by the simulator
 * is compared byte for byte and must be removed once the simulator is destroyed.
 */
#include "NmeaSentence.h"
#include "PublishedValues.h"
#include "instruments/TGPSReader.h"
#include "TGpsSimulator.h"
#include "TInstrumentSim.h"
#include "TSimRoute.h"
#include "TestProgramFolder.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <gtest/gtest.h>

namespace {

TEST(SimRouteTest, DrivesRoundTheRouteWithItsCourse)
{
    // Three corners: east along latitude 50, then north, then a closing leg back to the first
    // point.
    const TSimRoute route({ { 50.0, 14.0 }, { 50.0, 14.01 }, { 50.005, 14.01 } });
    const TSimRoute::TPlace start = route.PlaceAt(0);
    EXPECT_DOUBLE_EQ(start.Lat, 50.0);
    EXPECT_DOUBLE_EQ(start.Lon, 14.0);
    EXPECT_NEAR(start.Course, 90, 1e-9);

    // The eastward leg is 0.01° of longitude at latitude 50, about 715 m, so 800 lies on the
    // northward leg, where the course is 0.
    const TSimRoute::TPlace northLeg = route.PlaceAt(800);
    EXPECT_NEAR(northLeg.Lon, 14.01, 1e-9);
    EXPECT_NEAR(northLeg.Course, 0, 1e-9);
    // After one round the car is back at the start.
    const TSimRoute::TPlace again = route.PlaceAt(route.Length() + 1);
    EXPECT_NEAR(again.Lat, 50.0, 1e-6);
    EXPECT_NEAR(again.Lon, 14.0, 1e-4);
}

TEST(SimRouteTest, ReadsGpxTracksAndPointLists)
{
    QString error;
    // An empty error string is the success signal; the parsers fill it on failure.
    const TSimRoute gpx = TSimRoute::FromFile(FixturePath(QStringLiteral("instruments/route.gpx")), &error);
    EXPECT_TRUE(error.isEmpty());
    // The track wins over the way point.
    EXPECT_NEAR(gpx.PlaceAt(0).Lat, 50.0, 1e-9);

    // Commas split latitude from longitude, newlines and semicolons split points, spaces are
    // allowed and `#` starts a comment. These are the same corners as the fixture track, so the
    // lengths must agree.
    const TSimRoute list = TSimRoute::FromPointList(QStringLiteral("50.0, 14.0  # start\n50.0,14.01;50.005,14.01\n"), &error);
    EXPECT_TRUE(error.isEmpty());
    EXPECT_NEAR(list.Length(), gpx.Length(), 1e-6);

    // In order: a lone number, three fields, a latitude beyond 90, and a list with no point at
    // all.
    for (const QString& bad : { QStringLiteral("50.0"), QStringLiteral("50,14,3"), QStringLiteral("95,14"),
             QStringLiteral("# nothing") }) {
        TSimRoute::FromPointList(bad, &error);
        EXPECT_FALSE(error.isEmpty()) << bad.toStdString();
    }
    // A non-numeric latitude and truncated XML must both be reported, not read as an empty route.
    TSimRoute::FromGpx("<gpx><trk><trkseg><trkpt lat=\"x\" lon=\"14\"/></trkseg></trk></gpx>", &error);
    EXPECT_FALSE(error.isEmpty());
    TSimRoute::FromGpx("<gpx><trk>", &error);
    EXPECT_FALSE(error.isEmpty());
}

TEST(GpsSimulatorTest, SendsNoFixAndSpoiledChecksumsWhenAsked)
{
    TGpsSimOptions options;
    // A fixed start makes the time field predictable: 3 seconds after 10:00 gives `100003`.
    options.Start = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    options.Valid = false;
    TGpsSimulator noFix(options);
    // Even a sentence without a fix (status `V`) must carry a correct checksum.
    const QString line = QString::fromLatin1(noFix.SentenceAt(3, false).trimmed());
    EXPECT_TRUE(line.startsWith(QLatin1String("$GPRMC,100003,V,")));
    EXPECT_TRUE(TGPSReader::ChecksumMatches(line));

    options.Valid = true;
    // With a period of 2, the second and fourth of four sentences carry a spoiled checksum.
    options.BadChecksumEvery = 2;
    TGpsSimulator spoiled(options);
    QStringList sentences;
    for (int second = 0; second < 4; ++second)
        for (const QByteArray& sentence : spoiled.Advance(second == 0 ? 0 : 1))
            sentences.append(QString::fromLatin1(sentence.trimmed()));
    // The first call with 0 and each later call with 1 must each yield exactly one sentence.
    ASSERT_EQ(sentences.size(), 4);
    EXPECT_TRUE(TGPSReader::ChecksumMatches(sentences.at(0)));
    EXPECT_FALSE(TGPSReader::ChecksumMatches(sentences.at(1)));
    EXPECT_TRUE(TGPSReader::ChecksumMatches(sentences.at(2)));
    EXPECT_FALSE(TGPSReader::ChecksumMatches(sentences.at(3)));
}

// The reader follows the simulated car along the GPX route, sentence by sentence.
TEST(GpsSimulatorTest, TheReaderFollowsTheSimulatedRoute)
{
    QString error;
    TInstrumentSimOptions options;
    options.Compass = false;
    options.Rotator = false;
    options.GpsOptions.Route = TSimRoute::FromFile(FixturePath(QStringLiteral("instruments/route.gpx")), &error);
    ASSERT_TRUE(error.isEmpty());
    options.GpsOptions.SpeedKmh = 36;
    options.GpsOptions.Start = QDateTime(QDate(2024, 5, 1), QTime(10, 0), Qt::UTC);
    // The expected place is derived from each fix's own time, so the test does not depend on how
    // fast the scaled clock runs in real time.
    options.TimeScale = 10;
    TestProgramFolder folder;
    options.LinkDir = folder.path();
    TInstrumentSim sim(options);

    // Opened through the stable link, as a user would configure it.
    TGPSReader reader;
    // The recorder is attached before `Start`, so the first sentences the worker handles are
    // already recorded.
    PublishedValues<TGPRMCData> published(reader, [&reader] { return reader.GPSData(); });
    reader.OpenComPort(sim.LinkPath(TSimInstrument::Gps), 1000, 4800, 8, sbOne, QLatin1Char('N'), false, false);
    ASSERT_TRUE(reader.Connected()) << reader.ComStringData().toStdString();
    reader.Start();

    for (int fixes = 0; fixes < 3; ++fixes) {
        // A fresh mark on each pass makes every fix a newer one than the last. `WaitFor` gives an
        // empty result after its 10 s default.
        const auto entry = published.WaitFor(
            [](const auto& e) { return e.Line.startsWith(QLatin1String("$GPRMC")); }, published.Mark());
        ASSERT_TRUE(entry);
        const TGPRMCData& fix = entry->Value;
        ASSERT_TRUE(fix.Valid);
        EXPECT_EQ(fix.Date, QDate(2024, 5, 1));
        // 36 km/h is 10 m/s, so the distance along the route is 10 times the simulated seconds
        // since 10:00.
        const TSimRoute::TPlace expected = options.GpsOptions.Route.PlaceAt(10.0 * QTime(10, 0).secsTo(fix.Time));
        EXPECT_NEAR(fix.LatCoord, expected.Lat, 1e-5);
        EXPECT_NEAR(fix.LongCoord, expected.Lon, 1e-5);
        // Latitude 50 and longitude 14 are both positive, hence north and east.
        EXPECT_EQ(fix.LatChar, QLatin1Char('N'));
        EXPECT_EQ(fix.LongChar, QLatin1Char('E'));
    }
}

// What the instruments last reported, for the radio simulator: the fix and
// heading once sent, the rotator's position; the file goes with the simulator.
TEST(InstrumentSimStateTest, PublishesWhatTheInstrumentsLastReported)
{
    TestProgramFolder folder;
    const QString path = folder.path() + QStringLiteral("/state");
    TInstrumentSimOptions options;
    // A one-point route keeps the car at 50, 14.
    options.GpsOptions.Route = TSimRoute({ { 50.0, 14.0 } });
    options.CompassOptions.Heading = 200;
    options.RotatorOptions.Position = 45;
    options.TimeScale = 20;
    options.StateFile = path;
    {
        TInstrumentSim sim(options);
        QElapsedTimer timer;
        timer.start();
        TSimInstrumentState state;
        // Polls for up to 5 s until both a fix and a heading have reached the simulator's state.
        while (!(state.Lat && state.Heading) && timer.elapsed() < 5000) {
            QThread::msleep(20);
            state = sim.State();
        }
        ASSERT_TRUE(state.Lat && state.Heading);
        // Gives the state file time to catch up with the state just read.
        QThread::msleep(100);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // Coordinates are written with seven decimals, heading and rotator with one.
        EXPECT_EQ(file.readAll(), QByteArray("lat=50.0000000 lon=14.0000000 heading=200.0 rotator=45.0\n"));
    }
    // Leaving the block destroys the simulator, which must delete its state file.
    EXPECT_FALSE(QFile::exists(path));
    // Before any sentence only the rotator is known.
    TSimInstrumentState unknown;
    unknown.Rotator = 12.5;
    // Fields that are not known are left out of the line.
    EXPECT_EQ(unknown.ToLine(), QByteArray("rotator=12.5\n"));
}

} // namespace
