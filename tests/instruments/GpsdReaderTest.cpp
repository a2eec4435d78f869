#include "NmeaSentence.h"
#include "ScopedTimeZone.h"
#include "TInstrumentSim.h"
#include "TPrivateGpsd.h"
#include "core/Geodesy.h"
#include "instruments/GpsdReport.h"
#include "instruments/TGpsdReader.h"
#include "instruments/TGpsdSetup.h"

#include <QElapsedTimer>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

bool WaitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A started reader and every fix it handed on.
class TReadFixes
{
public:
    TReadFixes()
    {
        Reader.SetUpdateDataProcedure([this] {
            QMutexLocker lock(&FLock);
            FFixes.push_back(Reader.GPSData());
        });
        Reader.Start();
    }

    std::vector<TGPRMCData> Fixes() const
    {
        QMutexLocker lock(&FLock);
        return FFixes;
    }

    std::optional<TGPRMCData> Find(const std::function<bool(const TGPRMCData&)>& match) const
    {
        for (const TGPRMCData& fix : Fixes())
            if (match(fix))
                return fix;
        return std::nullopt;
    }

    TGpsdReader Reader;

private:
    mutable QMutex FLock;
    std::vector<TGPRMCData> FFixes;
};

// A receiver on a pseudo-terminal that sends what the test hands it, a gpsd
// of the test's own reading it, and a started reader opened on that gpsd.
class GpsdOnReceiver : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (TPrivateGpsd::Program().isEmpty())
            GTEST_SKIP() << "gpsd is not installed (Debian package gpsd)";
        TInstrumentSimOptions options;
        options.Compass = false;
        options.Rotator = false;
        options.GpsAutomatic = false;
        FSim = std::make_unique<TInstrumentSim>(options);
        FGpsd = std::make_unique<TPrivateGpsd>(FSim->PortPath(TSimInstrument::Gps));
        ASSERT_TRUE(FGpsd->Start()) << FGpsd->Why().toStdString();
        FRead.Reader.Open(FGpsd->SetupText());
    }

    // Sends the sentences (bodies without "$" and checksum) once a tenth of
    // a second until the condition holds; false when it did not in 15 s.
    bool FeedUntil(const std::function<QByteArrayList()>& bodies, const std::function<bool()>& condition)
    {
        return WaitFor(
            [&] {
                for (const QByteArray& body : bodies())
                    FSim->SendLine(TSimInstrument::Gps, NmeaSentence(body).trimmed());
                QThread::msleep(100);
                return condition();
            },
            15000);
    }

    std::unique_ptr<TInstrumentSim> FSim;
    std::unique_ptr<TPrivateGpsd> FGpsd;
    TReadFixes FRead;
};

} // namespace

// A real gpsd reads an NMEA log from a pseudo-terminal; the reader gets each
// position the log holds, its UTC date and time, speed and course, also on
// the southern and western hemispheres and just before midnight UTC (the
// next day in Prague), and no position once the receiver loses its fix.
TEST_F(GpsdOnReceiver, ReadsThePositionsTimesSpeedAndCourseOfTheLogThroughARealGpsd)
{
    // The reader keeps gpsd's UTC times, not the machine's.
    const TScopedTimeZone prague("Europe/Prague");
    struct TLogFix
    {
        const char* Body;
        double Lat;
        char LatChar;
        double Lon;
        char LonChar;
        QTime Time;
        double Knots;
        double Course;
    };
    const TLogFix log[] = {
        { "GPRMC,101502,A,5004.8000,N,01425.2000,E,010.0,045.0,150725,,,A", 50.08, 'N', 14.42, 'E',
            QTime(10, 15, 2), 10.0, 45.0 },
        { "GPRMC,101503,A,3351.6000,S,15112.6000,W,005.5,270.0,150725,,,A", 33.86, 'S', 151.21, 'W',
            QTime(10, 15, 3), 5.5, 270.0 },
        { "GPRMC,235959,A,5004.8123,N,01425.2345,E,031.2,180.5,150725,,,A", 50 + 4.8123 / 60, 'N',
            14 + 25.2345 / 60, 'E', QTime(23, 59, 59), 31.2, 180.5 },
    };
    for (const TLogFix& expected : log) {
        const auto sameTime = [&](const TGPRMCData& fix) { return fix.Valid && fix.Time == expected.Time; };
        ASSERT_TRUE(FeedUntil([&] { return QByteArrayList { expected.Body }; },
            [&] { return FRead.Find(sameTime).has_value(); }))
            << expected.Body;
        const TGPRMCData fix = *FRead.Find(sameTime);
        EXPECT_LT(DistanceMeters(fix.LatCoord, fix.LongCoord, expected.Lat, expected.Lon), 0.1)
            << expected.Body;
        EXPECT_EQ(fix.LatChar, QLatin1Char(expected.LatChar));
        EXPECT_EQ(fix.LongChar, QLatin1Char(expected.LonChar));
        EXPECT_EQ(fix.Date, QDate(2025, 7, 15)) << expected.Body;
        ASSERT_TRUE(fix.HasMotion);
        EXPECT_NEAR(fix.SpeedKnots, expected.Knots, 0.01);
        EXPECT_NEAR(fix.CourseDegrees, expected.Course, 0.001);
    }

    // The receiver loses its fix and says so in each sentence of its next
    // seconds: no position any more.
    int second = 0;
    ASSERT_TRUE(FeedUntil(
        [&] {
            const QByteArray time = "0000" + QByteArray::number(++second % 60).rightJustified(2, '0');
            return QByteArrayList { "GPRMC," + time + ",V,,,,,,,160725,,,N",
                "GPGGA," + time + ",,,,,0,00,99.9,,,,,,", "GPGSA,A,1,,,,,,,,,,,,,99.9,99.9,99.9" };
        },
        [&] { return !FRead.Reader.GPSData().Valid; }));
    EXPECT_EQ(FRead.Reader.GPSData().LatCoord, 0);
    EXPECT_TRUE(FRead.Reader.Connected());
}

// gpsd killed under the reader: the fix is cleared and handed on, the
// reader says why; once gpsd runs again an open brings the positions back.
TEST_F(GpsdOnReceiver, AKilledGpsdClearsTheFixAndAnOpenAfterItsRestartReadsAgain)
{
    const auto fix
        = [] { return QByteArrayList { "GPRMC,101502,A,5004.8000,N,01425.2000,E,010.0,045.0,150725,,,A" }; };
    ASSERT_TRUE(FeedUntil(fix, [&] { return FRead.Reader.GPSData().Valid; }));

    FGpsd->Kill();
    ASSERT_TRUE(WaitFor([&] { return !FRead.Reader.Connected(); }, 5000));
    EXPECT_EQ(FRead.Reader.Problem(), TGpsdReader::TProblem::Lost);
    EXPECT_FALSE(FRead.Reader.GPSData().Valid);
    EXPECT_FALSE(FRead.Fixes().back().Valid) << "the loss is handed on";

    FRead.Reader.Open(FGpsd->SetupText());
    ASSERT_TRUE(WaitFor([&] { return !FRead.Reader.Opening(); }, 5000));
    EXPECT_EQ(FRead.Reader.Problem(), TGpsdReader::TProblem::Refused);

    ASSERT_TRUE(FGpsd->Start()) << FGpsd->Why().toStdString();
    FRead.Reader.Open(FGpsd->SetupText());
    ASSERT_TRUE(FeedUntil(fix, [&] { return FRead.Reader.GPSData().Valid; }));
    EXPECT_EQ(FRead.Reader.Problem(), TGpsdReader::TProblem::None);
}

// A peer that is not gpsd: the reader gives up with a reason and no fix.
TEST(GpsdReader, APeerThatIsNotGpsdGivesAReasonAndNoFix)
{
    struct TCase
    {
        const char* Name;
        QByteArray Says;
        bool CloseAtOnce;
        TGpsdReader::TProblem Expected;
    };
    const TCase cases[] = {
        { "garbage line", "HTTP/1.0 400 Bad Request\r\n\r\n", false, TGpsdReader::TProblem::NotGpsd },
        { "JSON without greeting", "{\"class\":\"TPV\",\"mode\":3,\"lat\":50,\"lon\":14}\r\n", false,
            TGpsdReader::TProblem::NotGpsd },
        { "binary noise", QByteArray("\x00\xff\x13\x37\n", 5), false, TGpsdReader::TProblem::NotGpsd },
        { "closes at once", {}, true, TGpsdReader::TProblem::Lost },
        { "silence", {}, false, TGpsdReader::TProblem::NoAnswer },
    };
    for (const TCase& peer : cases) {
        SCOPED_TRACE(peer.Name);
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        TReadFixes read;
        read.Reader.Open(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()));
        ASSERT_TRUE(server.waitForNewConnection(5000));
        QTcpSocket* client = server.nextPendingConnection();
        if (peer.CloseAtOnce) {
            client->close();
        } else {
            client->write(peer.Says);
            client->flush();
        }
        ASSERT_TRUE(WaitFor(
            [&] {
                client->waitForReadyRead(10);
                return !read.Reader.Opening();
            },
            TGpsdReader::kAnswerTimeOutMs + 5000));
        EXPECT_FALSE(read.Reader.Connected());
        EXPECT_EQ(read.Reader.Problem(), peer.Expected);
        EXPECT_TRUE(read.Fixes().empty());
    }

    // Nobody listens there.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    TReadFixes read;
    read.Reader.Open(QStringLiteral("127.0.0.1:%1").arg(port));
    ASSERT_TRUE(WaitFor([&] { return !read.Reader.Opening(); }, 5000));
    EXPECT_EQ(read.Reader.Problem(), TGpsdReader::TProblem::Refused);
}

// gpsd's reports as the reader takes them: a TPV of a 2D or 3D fix gives a
// position, anything that is no fix gives none.
TEST(GpsdReport, OnlyATpvWithAFixAndAPositionInRangeGivesAPosition)
{
    using TKind = TGpsdReport::TKind;
    struct TCase
    {
        const char* Line;
        TKind Kind;
        bool Valid;
    };
    const TCase cases[] = {
        { R"({"class":"VERSION","release":"3.22","proto_major":3})", TKind::Version, false },
        { R"({"class":"TPV","mode":3,"time":"2025-07-15T10:15:02.000Z","lat":-33.86,"lon":-151.21})",
            TKind::Position, true },
        { R"({"class":"TPV","mode":2,"lat":50.08,"lon":14.42})", TKind::Position, true },
        { R"({"class":"TPV","mode":1})", TKind::Position, false },
        { R"({"class":"TPV","mode":0,"lat":50.08,"lon":14.42})", TKind::Position, false },
        { R"({"class":"TPV","mode":3,"lat":50.08})", TKind::Position, false },
        { R"({"class":"TPV","mode":3,"lat":91,"lon":14.42})", TKind::Position, false },
        { R"({"class":"TPV","mode":3,"lat":"50.08","lon":14.42})", TKind::Position, false },
        { R"({"class":"SKY","satellites":[]})", TKind::Other, false },
        { R"({"class":7})", TKind::NotGpsd, false },
        { R"([{"class":"TPV"}])", TKind::NotGpsd, false },
        { "$GPRMC,101502,A,5004.8000,N,01425.2000,E,010.0,045.0,150725,,,A*6C", TKind::NotGpsd, false },
        { "", TKind::NotGpsd, false },
    };
    for (const TCase& c : cases) {
        const TGpsdReport report = ReadGpsdReport(QByteArray(c.Line));
        EXPECT_EQ(report.Kind, c.Kind) << c.Line;
        EXPECT_EQ(report.Fix.Valid, c.Valid) << c.Line;
        if (!c.Valid) {
            EXPECT_EQ(report.Fix.LatCoord, 0) << c.Line;
        }
    }
    const TGPRMCData south = ReadGpsdReport(QByteArray(cases[1].Line)).Fix;
    EXPECT_EQ(south.LatChar, QLatin1Char('S'));
    EXPECT_EQ(south.LongChar, QLatin1Char('W'));
    EXPECT_DOUBLE_EQ(south.LatCoord, 33.86);
    EXPECT_DOUBLE_EQ(south.LongCoord, 151.21);
    EXPECT_FALSE(south.HasMotion) << "no speed, no track";
    const TGPRMCData noTime = ReadGpsdReport(QByteArray(cases[2].Line)).Fix;
    EXPECT_FALSE(noTime.Time.isValid());
}

// Where gpsd listens, as the GPS setting keeps it.
TEST(GpsdSetup, ReadsTheHostAndPortOfTheSetting)
{
    struct TCase
    {
        const char* Text;
        const char* Host;
        int Port;
        bool Valid;
    };
    const TCase cases[] = {
        { "localhost:2947", "localhost", 2947, true },
        { " 127.0.0.1:29470 ", "127.0.0.1", 29470, true },
        { "[::1]:2948", "::1", 2948, true },
        { "::1", "::1", 2947, true },
        { "[fe80::1%2]:2950", "fe80::1%2", 2950, true },
        { "gpsd.local", "gpsd.local", 2947, true },
        { "", "", 2947, false },
        { ":2947", "", 2947, false },
        { "host:0", "host", 0, false },
        { "host:70000", "host", 70000, false },
        { "host:abc", "host", 0, false },
        { "[::1", "", 2947, false },
        { "a b:1", "a b", 1, false },
    };
    for (const TCase& c : cases) {
        const TGpsdSetup setup = TGpsdSetup::Parse(QString::fromLatin1(c.Text));
        EXPECT_EQ(setup.Host, QString::fromLatin1(c.Host)) << c.Text;
        EXPECT_EQ(setup.Port, c.Port) << c.Text;
        EXPECT_EQ(setup.Valid(), c.Valid) << c.Text;
        if (c.Valid) {
            const TGpsdSetup again = TGpsdSetup::Parse(setup.Text());
            EXPECT_EQ(again.Host, setup.Host) << c.Text;
            EXPECT_EQ(again.Port, setup.Port) << c.Text;
        }
    }
}
