/*
 * Exercises the serial worker through TGPSReader against the simulator's pseudo-terminal. It
 * covers which port setups open and which are refused with the serial layer's message, and two
 * workers on one port. It also covers closing and reopening while the read loop runs on its own
 * thread, ending the loop by Terminate or by an exception, and the port list built from configured
 * paths. Most tests open with OpenPlain's fixed setup: 4800 baud, 8 data bits, one stop bit,
 * parity 'N', no flow control.
 */
#include "NmeaSentence.h"
#include "LinesToReader.h"
#include "instruments/SerialPortList.h"
#include "instruments/TGPSReader.h"
#include "TestProgramFolder.h"

#include <QFile>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// kOtherFix is one second later and on the southern and western hemispheres, so a test can tell
// which of the two sentences was published last.
const QByteArray kFix = "$GPRMC,123519,A,4807.038,N,01131.000,E,022.4,084.4,230394,003.1,W*6A";
const QByteArray kOtherFix = NmeaSentence("GPRMC,123520,A,4807.038,S,01131.000,W,022.4,084.4,230394,003.1,W").trimmed();

TInstrumentSimOptions GpsOnly()
{
    return ManualOptions(TSimInstrument::Gps);
}

void OpenPlain(TComThread& worker, const QString& port, int timeOut = 200)
{
    worker.OpenComPort(port, timeOut, 4800, 8, sbOne, QLatin1Char('N'), false, false);
}

struct OpenCase
{
    const char* setup; // %1 is the pseudo-terminal's path
    bool connected;
    const char* message; // part of the layer's message on failure
};

// Lets gtest name a failing case by its setup text.
void PrintTo(const OpenCase& c, std::ostream* os)
{
    *os << c.setup;
}

class ComThreadOpenTest : public ::testing::TestWithParam<OpenCase> { };

TEST_P(ComThreadOpenTest, FailedSetupsKeepThePortClosedWithTheLayersMessage)
{
    const OpenCase& c = GetParam();
    TInstrumentSim sim(GpsOnly());
    TGPSReader reader;
    // An earlier open port is closed by every new opening.
    OpenPlain(reader, sim.PortPath(TSimInstrument::Gps));
    ASSERT_TRUE(reader.Connected());

    // The %1 is replaced before parsing, so each refused case reaches a real device and fails only
    // on the field under test; the last case has no %1 and fails on its path.
    reader.OpenComPort(TComPortSetup::Parse(
        QString::fromUtf8(c.setup).replace(QLatin1String("%1"), sim.PortPath(TSimInstrument::Gps))));
    EXPECT_EQ(reader.Connected(), c.connected) << reader.ComStringData().toStdString();
    if (!c.connected) {
        // Only part of the layer's wording is fixed here, so the message is matched as a
        // case-insensitive substring.
        EXPECT_TRUE(reader.ComStringData().contains(QLatin1String(c.message), Qt::CaseInsensitive))
            << reader.ComStringData().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Setups, ComThreadOpenTest,
    ::testing::Values(OpenCase { "%1;4800;8;1;N - žádná;0;", true, "" },
        OpenCase { "%1;115200;8;2;N - žádná;1;", true, "" },
        // Pseudo-terminals carry 8 data bits without parity only: the driver refuses the rest.
        OpenCase { "%1;9600;7;1;E - lichá;2;", false, "invalid argument" },
        // Linux drivers know no one and a half stop bits.
        OpenCase { "%1;9600;8;1,5;E;2", false, "stop bits" },
        OpenCase { "%1;fast;8;1;N;0;", false, "wrong parameter" },
        OpenCase { "%1;9600;9;1;N;0;", false, "data bits" },
        OpenCase { "%1;0;8;1;N;0;", false, "baud rate" },
        OpenCase { "/nonexistent/ttyS99;4800;8;1;N;0;", false, "no such file" }));

TEST(ComThreadTest, APortReadByAnotherWorkerIsRefused)
{
    TInstrumentSim sim(GpsOnly());
    TGPSReader first;
    TGPSReader second;
    OpenPlain(first, sim.PortPath(TSimInstrument::Gps));
    OpenPlain(second, sim.PortPath(TSimInstrument::Gps));
    EXPECT_TRUE(first.Connected());
    // The first worker already holds the port, so the second must stay closed and still leave a
    // message.
    EXPECT_FALSE(second.Connected());
    EXPECT_FALSE(second.ComStringData().isEmpty());
}

TEST(ComThreadTest, OpensAndClosesFromAnotherThreadWhileTheLoopRuns)
{
    TInstrumentSim sim(GpsOnly());
    TGPSReader reader;
    PublishedValues<TGPRMCData> published(reader, [&reader] { return reader.GPSData(); });
    reader.Start();
    ASSERT_TRUE(reader.IsRunning());

    OpenPlain(reader, sim.PortPath(TSimInstrument::Gps), 1000);
    ASSERT_TRUE(reader.Connected());
    size_t mark = published.Mark();
    sim.SendLine(TSimInstrument::Gps, kFix);
    ASSERT_TRUE(published.WaitForLine(QString::fromLatin1(kFix), mark));

    // Closing while the next read waits gives up that read: no port error,
    // so the fix stays.
    QThread::msleep(100);
    reader.CloseComPort();
    EXPECT_FALSE(reader.Connected());
    EXPECT_TRUE(reader.GPSData().Valid);
    EXPECT_TRUE(reader.IsRunning());

    OpenPlain(reader, sim.PortPath(TSimInstrument::Gps), 1000);
    ASSERT_TRUE(reader.Connected());
    mark = published.Mark();
    sim.SendLine(TSimInstrument::Gps, kOtherFix);
    // The 'S' hemisphere shows that the value came from kOtherFix after reopening on the same
    // running loop, not from the fix kept across the close.
    const auto fix = published.WaitForLine(QString::fromLatin1(kOtherFix), mark);
    ASSERT_TRUE(fix);
    EXPECT_EQ(fix->LatChar, QLatin1Char('S'));
}

TEST(ComThreadTest, TerminateEndsTheLoopAndDestroyingClosesThePort)
{
    // Terminate stops the loop but leaves the port open. Only destroying the reader at the end of
    // this scope frees the pseudo-terminal, so that `next` can open it.
    TInstrumentSim sim(GpsOnly());
    {
        TGPSReader reader;
        reader.Start();
        OpenPlain(reader, sim.PortPath(TSimInstrument::Gps));
        reader.Terminate();
        EXPECT_TRUE(WaitUntil([&reader] { return !reader.IsRunning(); }));
        EXPECT_TRUE(reader.Connected());
    }
    TGPSReader next;
    OpenPlain(next, sim.PortPath(TSimInstrument::Gps));
    EXPECT_TRUE(next.Connected());
}

TEST(ComThreadTest, AnExceptionInAPassEndsTheLoopForGood)
{
    TInstrumentSim sim(GpsOnly());
    TGPSReader reader;
    // The procedure throws as soon as the sent fix reaches it; the loop must then stop for good.
    reader.SetUpdateDataProcedure([] { throw std::runtime_error("callback failed"); });
    OpenPlain(reader, sim.PortPath(TSimInstrument::Gps));
    reader.Start();
    sim.SendLine(TSimInstrument::Gps, kFix);
    EXPECT_TRUE(WaitUntil([&reader] { return !reader.IsRunning(); }));
    // The port is left as it was; the owner recreates the worker.
    EXPECT_TRUE(reader.Connected());
}

TEST(SerialPortListTest, AddsConfiguredCharacterDevicesAndLinksToThem)
{
    TInstrumentSim sim(GpsOnly());
    TestProgramFolder folder;
    const QString pty = sim.PortPath(TSimInstrument::Gps);
    const QString link = folder.filePath(QStringLiteral("gps-link"));
    ASSERT_TRUE(QFile::link(pty, link));
    folder.writeFile(QStringLiteral("plain.txt"), "not a device");

    // The list mixes the pseudo-terminal, a plain file, a missing path, a folder, a link to the
    // terminal, the terminal again and an empty path. Only the device and the link to it may be
    // added, each once.
    const QStringList ports = SerialPortList(
        { pty, folder.filePath(QStringLiteral("plain.txt")), QStringLiteral("/nonexistent/ttyUSB7"), folder.path(), link,
            pty, QString() });
    // Only the last two entries are compared, so whatever the list holds before the configured
    // paths is not checked.
    ASSERT_GE(ports.size(), 2);
    EXPECT_EQ(ports.mid(ports.size() - 2), (QStringList { pty, link }));
    EXPECT_EQ(ports.count(pty), 1);
}

} // namespace
