// A run recorded without a window, as the station simulator and the
// long-drive benchmark record theirs: the session's embedded database, cycles
// fed by the caller, the end-of-run save of the window.
#include "FakeDbUi.h"
#include "TOtherStation.h"
#include "TestProgramFolder.h"
#include "database/TMeasurementStore.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/WatchDeviceList.h"
#include "recording/TRecording.h"
#include "session/TSession.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// kHeard is only scanned. kWatched is also put on the watch list.
const QString kHeard = QStringLiteral("00:0C:42:11:22:33");
const QString kWatched = QStringLiteral("00:0C:42:44:55:66");

QString Line(const QString& mac, int level)
{
    // One scan screen line with the given MAC and level.
    return QStringLiteral("[||]||1||A||%1||net||radio||5180||%2||-100||30||").arg(mac).arg(level);
}

} // namespace

TEST(Recording, ARunWithoutWorkersIsCheckedAgainstTheWatchListAndStoredAsTheWindowStoresIt)
{
    const TestProgramFolder folder;
    FakeDbUi ui;
    TSession session(ui);
    ASSERT_TRUE(session.Connect());
    TRecording recording(session);
    recording.AttachDatabase();
    TInstrumentSnapshot instruments;
    instruments.Gps = TGPRMCData { 14.42, 50.08, 'E', 'N', QDate::currentDate(), QTime(12, 0), true };
    // Every cycle gets the same fix, so a catch's coordinates must equal it.
    recording.SetInstrumentSource([&](std::optional<TMonotonicMs>) { return instruments; });
    recording.WatchList().AddWatchToList(kWatched, QString(), QString(), QString(), false);
    QSignalSpy updates(&recording, &TRecording::LiveTableUpdated);
    TOtherStation other(session.Settings());

    recording.BeginRun(QStringLiteral("Trasa"));
    EXPECT_TRUE(other.SeesRun());
    // Each cycle emits one live table update. The two MACs give two devices, and the second cycle
    // adds none.
    recording.TakeScanCycle(TScanCycle { { Line(kHeard, -70), Line(kWatched, -60) } });
    recording.TakeScanCycle(TScanCycle { { Line(kHeard, -65) } });
    EXPECT_EQ(updates.count(), 2);
    EXPECT_EQ(recording.LiveTable().Count(), 2);
    const TWatchRlanDevice& caught = recording.WatchList().Device(0);
    EXPECT_TRUE(caught.Catched);
    // The watched device was heard once, so its catch keeps that hearing's level.
    EXPECT_EQ(caught.Level, -60);
    EXPECT_DOUBLE_EQ(caught.CatchLatCoord, 50.08) << "the fix of the recording's instruments";

    const TRunSave saved = recording.StoreRun(QStringLiteral("Trasa"));
    EXPECT_EQ(saved.Outcome, TRunSaveOutcome::Stored);
    // Both devices are new to the database, and each gets one row in seznam for this measurement.
    EXPECT_EQ(saved.NewDevices, 2);
    ASSERT_GT(saved.MeasurementId, 0);
    EXPECT_EQ(
        other.Count(
            QStringLiteral("SELECT COUNT(*) AS n FROM seznam WHERE mereni_id = %1").arg(saved.MeasurementId)),
        2);
    // Storing the run must leave both temporary tables empty.
    EXPECT_EQ(other.Count(QStringLiteral("SELECT (SELECT COUNT(*) FROM tmp_seznam) + (SELECT COUNT(*) FROM "
                                         "tmp_zaznamy) AS n FROM rdb$database")),
        0);
    EXPECT_TRUE(other.SeesRun()) << "stored, not yet ended";
    recording.EndRun();
    EXPECT_FALSE(other.SeesRun());
}
