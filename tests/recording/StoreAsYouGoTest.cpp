// A run is stored while it goes on: devices not heard for a while go into
// the run's measurement during the drive, and the stop moves what is left.
// What the database holds at the end must be what a save of the whole run
// at its end makes from the same drive, and a run cut off anywhere on the
// way must come back whole at the next start, to be saved once or deleted.
#include "ComingAndGoingDrive.h"
#include "FakeDbUi.h"
#include "TOtherStation.h"
#include "TestProgramFolder.h"
#include "database/TMeasurementStore.h"
#include "database/TNoWorkProgress.h"
#include "measurement/IDevicePersistence.h"
#include "recording/TMainDatabase.h"
#include "recording/TRecording.h"
#include "session/TSession.h"

#include <gtest/gtest.h>

namespace {

const QString kRun = QStringLiteral("Jízda");

const QString kTemporaryRows = QStringLiteral(
    "SELECT (SELECT COUNT(*) FROM tmp_seznam) + (SELECT COUNT(*) FROM tmp_zaznamy) AS n FROM rdb$database");
const QString kStoredDevices = QStringLiteral("SELECT COUNT(*) AS n FROM seznam");
const QString kDevicesStoredTwice = QStringLiteral(
    "SELECT COUNT(*) AS n FROM (SELECT mac FROM seznam GROUP BY mac, last_freq HAVING COUNT(*) > 1)");

// The live writer's persistence without storing as the run goes: every
// device stays temporary until the stop, as runs were stored before.
class TAllAtTheEnd final : public IDevicePersistence
{
public:
    explicit TAllAtTheEnd(IDevicePersistence& writer)
        : FWriter(writer)
    {
    }
    void SaveNewArrayDeviceToDatabase(TScanRlanDevice& device) override
    {
        FWriter.SaveNewArrayDeviceToDatabase(device);
    }
    void SaveRlanRecordsToDatabase(const TScanRlanDevice& device) override
    {
        FWriter.SaveRlanRecordsToDatabase(device);
    }
    void ImproveDeviceRow(const TScanRlanDevice& device) override { FWriter.ImproveDeviceRow(device); }
    std::vector<int64_t> CommitCycle() override { return FWriter.CommitCycle(); }
    QString GetMacVendor(const QString& mac) override { return FWriter.GetMacVendor(mac); }
    bool Available() const override { return FWriter.Available(); }

private:
    IDevicePersistence& FWriter;
};

enum class TStoring { AsItGoes, AllAtTheEnd };

// The rows only one of the lists holds, marked by the list: empty when they agree.
QStringList Differences(const QStringList& left, const QStringList& right)
{
    QStringList differences;
    for (const QString& row : left)
        if (!right.contains(row))
            differences << QStringLiteral("< ") + row;
    for (const QString& row : right)
        if (!left.contains(row))
            differences << QStringLiteral("> ") + row;
    return differences;
}

struct TDriven
{
    QStringList Rows;
    // Devices in the run's measurement and still temporary before the stop.
    int64_t StoredBeforeStop = 0;
    int64_t RecordingBeforeStop = 0;
    int64_t TemporaryAfter = -1;
    QStringList Names;
};

TDriven Drive(TStoring storing)
{
    const TestProgramFolder folder;
    FakeDbUi ui;
    TSession session(ui);
    EXPECT_TRUE(session.Connect()) << session.LastError().toStdString();
    TRecording recording(session);
    recording.AttachDatabase();
    TAllAtTheEnd atTheEnd(recording.Storage().LivePersistence());
    if (storing == TStoring::AllAtTheEnd)
        recording.LiveTable().SetPersistence(&atTheEnd);
    int cycle = 0;
    recording.SetInstrumentSource(
        [&cycle](std::optional<TMonotonicMs>) { return TComingAndGoingDrive::Instruments(cycle); });
    recording.BeginRun(kRun);
    for (; cycle < TComingAndGoingDrive::kCycles; ++cycle)
        recording.TakeScanCycle(TComingAndGoingDrive::Screen(cycle));
    recording.Storage().FinishLiveWrites();

    TDriven driven;
    TOtherStation view(session.Settings());
    driven.StoredBeforeStop = view.Count(kStoredDevices);
    driven.RecordingBeforeStop = view.Count(
        QStringLiteral("SELECT COUNT(DISTINCT mereni_id) AS n FROM tmp_seznam WHERE seznam_id IS NOT NULL"));
    EXPECT_EQ(recording.StoreRun(kRun).Outcome, TRunSaveOutcome::Stored);
    recording.EndRun();
    driven.Rows = view.StoredRows();
    driven.TemporaryAfter = view.Count(kTemporaryRows);
    driven.Names = view.MeasurementNames();
    return driven;
}

const TDriven& StoredAtTheEnd()
{
    static const TDriven driven = Drive(TStoring::AllAtTheEnd);
    return driven;
}

} // namespace

TEST(StoreAsYouGo, TheStoredRowsComeOutAsASaveAtTheEndMakesThemFromTheSameDrive)
{
    const TDriven& atTheEnd = StoredAtTheEnd();
    ASSERT_EQ(atTheEnd.StoredBeforeStop, 0) << "nothing stored before the stop without storing as it goes";
    ASSERT_FALSE(atTheEnd.Rows.isEmpty());

    const TDriven asItGoes = Drive(TStoring::AsItGoes);
    // Every device but the one heard every cycle (14 m from the hearing
    // before) went into the measurement during the drive: out of range for
    // five minutes, or heard on and on far enough apart.
    EXPECT_EQ(asItGoes.StoredBeforeStop, TComingAndGoingDrive::kDevices - 1);
    EXPECT_EQ(asItGoes.RecordingBeforeStop, 1) << "one measurement marked as recording during the run";
    EXPECT_EQ(asItGoes.Rows.size(), atTheEnd.Rows.size());
    EXPECT_EQ(Differences(asItGoes.Rows, atTheEnd.Rows), QStringList());
    EXPECT_EQ(asItGoes.TemporaryAfter, 0);
    EXPECT_EQ(asItGoes.Names, QStringList { kRun });
}

namespace {

struct TCut
{
    const char* Point;
    // Reached only in the stop: the whole drive is in the database.
    bool InTheStop;
};

class StoreAsYouGoCut : public ::testing::TestWithParam<TCut>
{
};

} // namespace

TEST_P(StoreAsYouGoCut, TheNextStartSavesTheRunOnceOrDeletesItWhole)
{
    const TCut cut = GetParam();
    for (const bool save : { true, false }) {
        SCOPED_TRACE(save ? "saved" : "deleted");
        const TestProgramFolder folder;
        ASSERT_TRUE(
            TComingAndGoingDrive::RunUntilKilledAt(QStringLiteral(COMING_AND_GOING_DRIVER), cut.Point))
            << "the drive never got to " << cut.Point;
        FakeDbUi ui;
        TSession session(ui);
        ASSERT_TRUE(session.Connect()) << session.LastError().toStdString();
        TMeasurementStore& store = session.Store();
        ASSERT_TRUE(store.OldDataInTemporaryDatabase());
        TOtherStation view(session.Settings());
        const int64_t devicesOfTheRun = view.Count(QStringLiteral("SELECT COUNT(*) AS n FROM tmp_seznam"));
        TNoWorkProgress progress;
        if (save) {
            store.SaveOldData(progress, QStringLiteral("neuloženo"));
            EXPECT_EQ(view.Count(kStoredDevices), devicesOfTheRun);
            EXPECT_EQ(view.Count(kDevicesStoredTwice), 0);
            EXPECT_EQ(view.MeasurementNames(), QStringList { QStringLiteral("neuloženo") });
            if (cut.InTheStop) {
                EXPECT_EQ(Differences(view.StoredRows(), StoredAtTheEnd().Rows), QStringList());
            }
        } else {
            store.DeleteAllTemporaryData();
            EXPECT_EQ(view.Count(kStoredDevices), 0);
            EXPECT_EQ(view.Count(QStringLiteral("SELECT COUNT(*) AS n FROM zaznamy")), 0);
            EXPECT_EQ(view.MeasurementNames(), QStringList());
        }
        EXPECT_EQ(view.Count(kTemporaryRows), 0);
        EXPECT_TRUE(store.RecordingMeasurements().empty());
        EXPECT_FALSE(store.OldDataInTemporaryDatabase());
    }
}

INSTANTIATE_TEST_SUITE_P(Points, StoreAsYouGoCut,
    ::testing::Values(TCut { "block-copied", false }, TCut { "idle-block-moved", false },
        TCut { "idle-block-committed", false }, TCut { "stop-block-moved", true },
        TCut { "stop-finished", true }),
    [](const ::testing::TestParamInfo<TCut>& info) {
        QString name = QString::fromLatin1(info.param.Point);
        name.remove(u'-');
        return name.toStdString();
    });
