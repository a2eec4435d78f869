#include "TAppTestRig.h"
#include "instruments/TComThread.h"
#include "instruments/TRotator.h"
#include "measurement/ISoundPlayer.h"
#include "recording/IUserMessages.h"
#include "recording/TWorkerSupervisor.h"
#include "settings/TNastaveni.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Keeps every message text in arrival order and drops the type, so tests compare only the texts
// and how many came.
class TRecordingMessages : public IUserMessages
{
public:
    void ShowMessage(TMsgDlgType /*type*/, const QString& text) override { Seen << text; }
    QStringList Seen;
};

// Keeps each path handed to Play, so tests can count failure sounds and check which file was
// chosen.
class TRecordingSounds : public ISoundPlayer
{
public:
    void Play(const QString& wavPath) override { Played << wavPath; }
    QStringList Played;
};

// The supervision of the instruments alone, driven tick by tick.
class InstrumentSupervision : public ::testing::Test
{
protected:
    // adjust changes more of the settings before the workers start.
    void Start(const TInstrumentSimOptions& instruments = TAppTestRig::DefaultInstruments(),
        const std::function<void(TNastaveni&)>& adjust = {})
    {
        FRig = std::make_unique<TAppTestRig>(TAppTestRig::kThreeAccessPoints, instruments);
        // The sound file is written into the rig's folder so the setting below names an existing
        // file; the played path is later compared with this folder's path.
        FRig->Folder.writeFile(QStringLiteral("vypadek.wav"), "RIFF");
        FRig->WriteSettings([&](TNastaveni& settings) {
            // With no scanner profile selected the scanner stays disconnected, which is why the
            // first test expects exactly one warning box.
            settings.SelMikDevName.clear();
            settings.PlayFailureInfo = true;
            settings.FailureSound = QStringLiteral("vypadek.wav");
            // adjust runs last, so a test's own changes win over the defaults set above.
            if (adjust)
                adjust(settings);
        });
        // The settings are read back after writing; tests later change and read this same
        // FSettings object while the supervisor runs.
        FSettings.Load();
        FSupervisor = std::make_unique<TWorkerSupervisor>(FSettings, FMessages, FSounds, nullptr);
        FSupervisor->CreateWorkers();
    }

    // Ticks every 100 ms until the condition holds.
    bool TickUntil(const std::function<bool()>& condition, int ticks = 60)
    {
        // The condition is checked right after each update and before the wait, so a true result
        // follows an update; the default 60 ticks give about 6 seconds.
        for (int i = 0; i < ticks; ++i) {
            FSupervisor->AktualizujUkazateleStavu();
            if (condition())
                return true;
            TAppTestRig::Idle(100);
        }
        return false;
    }

    // Declared first and so destroyed last, after the supervisor whose instruments it simulates.
    std::unique_ptr<TAppTestRig> FRig;
    TNastaveni FSettings;
    TRecordingMessages FMessages;
    TRecordingSounds FSounds;
    // Declared last, so it is destroyed before the settings, messages and sounds it was given.
    std::unique_ptr<TWorkerSupervisor> FSupervisor;
};

} // namespace

TEST_F(InstrumentSupervision, WorkingInstrumentsShowTheirValues)
{
    Start();
    // All three instruments must report working in the same tick, not merely one after another.
    ASSERT_TRUE(TickUntil([&] {
        return FSupervisor->GpsStatus().Code == scWorking && FSupervisor->CompasStatus().Code == scWorking
            && FSupervisor->RotatorStatus().Code == scWorking;
    }));
    // The pattern fixes the hemispheres, the whole degrees and one decimal, and accepts any five
    // further digits, so small moves of the simulated fix still match.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^E14\\.4\\d{5} / N50\\.0\\d{5}$"))
                    .match(FSupervisor->GpsStatus().Text)
                    .hasMatch())
        << FSupervisor->GpsStatus().Text.toStdString();
    EXPECT_EQ(FSupervisor->CompasStatus().Text, QString::fromUtf8("123°"));
    EXPECT_EQ(FSupervisor->RotatorStatus().Text, QString::fromUtf8("90°"));
    EXPECT_EQ(FSupervisor->Snapshot().SharedCompasAzimut(), 123);
    EXPECT_TRUE(FSupervisor->Snapshot().SharedGpsData().Valid);
    // Each started worker marks itself in the settings; DestroyWorkers below must clear all these
    // flags, the scanner's included.
    EXPECT_TRUE(FSettings.GPSThreadExist && FSettings.CompasThreadExist && FSettings.RotatorThreadExist);

    // Without a selected profile the scanner stays disconnected; the warning
    // box comes once, the reconnects only note it in the status message.
    EXPECT_EQ(FSupervisor->MikrotikStatus(), (TStatusPair { scDisconnected, QString::fromUtf8("odpojeno") }));
    EXPECT_EQ(FMessages.Seen,
        QStringList { QString::fromUtf8(
            "Nastavení pro MIKROTIK není zadáno!\r\nZvol nastavení komunikace s MIKROTIKem.") });
    EXPECT_TRUE(FSounds.Played.isEmpty());

    FSupervisor->DestroyWorkers();
    EXPECT_FALSE(FSettings.GPSThreadExist || FSettings.CompasThreadExist || FSettings.RotatorThreadExist
        || FSettings.MikrotikThreadExist);
    // These are the values the snapshot holds with no worker behind it: an invalid fix, azimuth
    // -1, rotator position -100 and a status message of three dots.
    EXPECT_FALSE(FSupervisor->Snapshot().SharedGpsData().Valid);
    EXPECT_EQ(FSupervisor->Snapshot().SharedCompasAzimut(), -1);
    EXPECT_EQ(FSupervisor->Snapshot().SharedRotatorPosition(), -100);
    EXPECT_EQ(FSupervisor->StatusMessageText(), "...");
}

TEST_F(InstrumentSupervision, ACompassWithoutHeadingShowsNoData)
{
    TInstrumentSimOptions instruments = TAppTestRig::DefaultInstruments();
    // With automatic output off the compass sends no heading, so its status is no data rather than
    // disconnected.
    instruments.CompassAutomatic = false;
    Start(instruments);
    // Waiting for the GPS gives the compass the same time to report before its status is read.
    ASSERT_TRUE(TickUntil([&] { return FSupervisor->GpsStatus().Code == scWorking; }));
    EXPECT_EQ(FSupervisor->CompasStatus(), (TStatusPair { scNoData, QString::fromUtf8("žádná data") }));
}

TEST_F(InstrumentSupervision, AFailingGpsIsReopenedEveryTickAndReplacedAtTheTenthFailure)
{
    Start();
    ASSERT_TRUE(TickUntil([&] { return FSupervisor->GpsStatus().Code == scWorking; }));
    // Once the simulated GPS hangs up its reads fail; the first tick that notices counts the first
    // reconnect.
    FRig->Instruments->HangUp(TSimInstrument::Gps);
    ASSERT_TRUE(TickUntil([&] { return FSupervisor->GpsStatus().Code == scDisconnected; }));
    // The GPS worked before: one failure sound.
    EXPECT_EQ(FSounds.Played, QStringList { FRig->Folder.filePath("vypadek.wav") });
    EXPECT_EQ(FSupervisor->GpsStatus().Text, QString::fromUtf8("odpojeno"));
    EXPECT_EQ(FSupervisor->Gps().ReconnectCounter(), 1);
    // Each further tick fails again and raises the counter by one, from 2 up to 10.
    for (int failures = 2; failures <= 10; ++failures) {
        FSupervisor->AktualizujUkazateleStavu();
        EXPECT_EQ(FSupervisor->Gps().ReconnectCounter(), failures);
    }
    // The tenth failure in a row replaces the worker: a new one, started, counting afresh.
    FSupervisor->AktualizujUkazateleStavu();
    EXPECT_EQ(FSupervisor->Gps().ReconnectCounter(), 1);
    // The replacement exists and runs, yet the port is still hung up, so the status stays
    // disconnected.
    ASSERT_TRUE(FSupervisor->Gps().Exists());
    EXPECT_TRUE(FSupervisor->Gps().Worker()->IsRunning());
    EXPECT_EQ(FSupervisor->GpsStatus().Code, scDisconnected);
    // Replaced in the background: no box and no further sound.
    EXPECT_EQ(FMessages.Seen.size(), 1);
    EXPECT_EQ(FSounds.Played.size(), 1);
}

TEST_F(InstrumentSupervision, UnderMouseControlTheRotatorCodeFollowsItsJob)
{
    Start();
    // Mouse control is switched on after the workers start; from then on the rotator status uses
    // standing and turning codes instead of working.
    FSettings.MouseRotatorControl = true;
    ASSERT_TRUE(TickUntil([&] { return FSupervisor->RotatorStatus().Code == scRotatorStanding; }));
    EXPECT_EQ(FSettings.RotatorJob, rjIdle);
    // Both the rotator command and the job in the settings are set here; the status follows the
    // job, and once the rotator stops the job is back to idle, as checked below.
    FSupervisor->Rotator().Rotator()->RotationToLeft();
    FSettings.RotatorJob = rjRotationToLeft;
    // The rotator starts turning on its own thread, so the test waits for Working before ticking.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FSupervisor->Rotator().Rotator()->Working(); }, 3000));
    ASSERT_TRUE(TickUntil([&] { return FSupervisor->RotatorStatus().Code == scRotatorLeft; }));
    FSupervisor->Rotator().Rotator()->StopRotation();
    ASSERT_TRUE(TickUntil([&] { return FSupervisor->RotatorStatus().Code == scRotatorStanding; }));
    EXPECT_EQ(FSettings.RotatorJob, rjIdle);
    // Turning left from 90 degrees lowers the position, which shows the rotator really moved.
    EXPECT_LT(FSupervisor->Snapshot().SharedRotatorPosition(), 90);

    // A rotator whose port fails takes mouse control away.
    FRig->Instruments->HangUp(TSimInstrument::Rotator);
    ASSERT_TRUE(TickUntil([&] { return FSupervisor->RotatorStatus().Code == scDisconnected; }));
    EXPECT_FALSE(FSettings.MouseRotatorControl);
}

// The GPS set to read gpsd where no gpsd answers: the GPS panel says why,
// every tick tries again, and no box comes.
TEST_F(InstrumentSupervision, AGpsdSourceThatCannotBeReadShowsWhyInTheGpsPanel)
{
    // Each case pairs a behaviour of a local peer with the GPS panel text it must produce.
    struct TCase
    {
        const char* Name;
        // Nothing listens when empty; else what the peer says on every
        // connection (an empty text: it closes at once).
        std::optional<QByteArray> Peer;
        const char* Panel;
    };
    const TCase cases[] = {
        { "nothing listens", std::nullopt, "gpsd neběží" },
        { "garbage", QByteArray("SSH-2.0-OpenSSH_9.2\r\n"), "na portu není gpsd" },
        { "closes at once", QByteArray(), "spojení s gpsd přerušeno" },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QTcpServer peer;
        // Port 0 lets the system pick a free port; it is read before closing, so the
        // nothing-listens case points at a port just freed.
        ASSERT_TRUE(peer.listen(QHostAddress::LocalHost, 0));
        const quint16 port = peer.serverPort();
        if (!c.Peer)
            peer.close();
        // A listening peer writes the case's bytes to each accepted client and disconnects it; a
        // closed server emits no newConnection, so the empty optional is never read.
        QObject::connect(&peer, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* client = peer.nextPendingConnection()) {
                client->write(*c.Peer);
                client->disconnectFromHost();
            }
        });
        // Each case builds a fresh rig and supervisor through Start; both are reset at the end of
        // the loop so the next case starts without them.
        Start(TAppTestRig::DefaultInstruments(), [port](TNastaveni& settings) {
            settings.GpsFromGpsd = true;
            settings.GpsdSetupStr = QStringLiteral("127.0.0.1:%1").arg(port);
        });
        const TStatusPair expected { scDisconnected, QString::fromUtf8(c.Panel) };
        ASSERT_TRUE(TickUntil([&] { return FSupervisor->GpsStatus() == expected; }))
            << FSupervisor->GpsStatus().Text.toStdString();
        const int tries = FSupervisor->Gps().ReconnectCounter();
        // The count must stay below the replacement limit, or the next tick would replace the
        // worker and reset the counter instead of adding one.
        ASSERT_LT(tries, TInstrumentSupervisor::kReconnectLimit);
        FSupervisor->AktualizujUkazateleStavu();
        EXPECT_EQ(FSupervisor->Gps().ReconnectCounter(), tries + 1);
        EXPECT_FALSE(FSupervisor->Snapshot().SharedGpsData().Valid);
        // The compass on its serial port is not disturbed.
        ASSERT_TRUE(TickUntil([&] { return FSupervisor->CompasStatus().Code == scWorking; }));
        // Only texts containing GPS are compared, since the missing scanner profile still raises
        // its own box in every case.
        EXPECT_EQ(FMessages.Seen.filter(QStringLiteral("GPS")), QStringList()) << "no box about the GPS";
        // The supervisor is reset before the rig, the same order the fixture's members are
        // destroyed in.
        FSupervisor.reset();
        FRig.reset();
    }
}

TEST(ScanCycleHandOver, OnlyAScreenWithTextReachesTheLiveTable)
{
    TNastaveni settings;
    TRecordingMessages messages;
    TRecordingSounds sounds;
    // This supervisor never creates workers; it only receives the events sent below.
    TWorkerSupervisor supervisor(settings, messages, sounds, nullptr);
    std::vector<TScanCycle> taken;
    QObject::connect(
        &supervisor, &TWorkerSupervisor::ScanCycle, [&](const TScanCycle& cycle) { taken.push_back(cycle); });
    // One line in the scanner's screen format, the only non-blank content among the screens.
    const QString device = QStringLiteral("[||]||1||A||00:0C:42:11:22:33||net||radio||5180||-60||-100||30||");
    // Three screens: empty, only blank or whitespace lines, and one holding the device line; only
    // the last has text, so one ScanCycle is expected.
    const QStringList screens[] = { {}, { QString(), QStringLiteral(" \t") }, { QString(), device } };
    for (const QStringList& lines : screens) {
        TScanCycleEvent event(std::make_unique<TScanCycle>(TScanCycle { lines, 4711 }));
        // sendEvent delivers at once, so every cycle is taken before the loop ends; the arrival
        // value passes through unchanged, as the last check shows.
        QCoreApplication::sendEvent(&supervisor, &event);
    }
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].Lines, screens[2]);
    EXPECT_EQ(taken[0].ScreenArrival, 4711);
}
