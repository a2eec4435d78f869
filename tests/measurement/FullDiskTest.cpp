// The local database on a small file system of its own that fills up during
// a run: the outage says the database cannot be written, the run stays in
// memory, and once there is room again every entry is stored exactly once.
// Mounting needs root; the test is skipped otherwise.
#include "DbRows.h"
#include "LiveTableFixture.h"
#include "SilentDbUi.h"

#include "database/TDbConnection.h"
#include "database/TDbOutage.h"
#include "database/TMeasurementStore.h"
#include "database/TNoWorkProgress.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"
#include "measurement/DbDevicePersistence.h"
#include "measurement/ScanListEntries.h"
#include "measurement/TLiveWriter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QStorageInfo>

#include <sys/mount.h>
#include <unistd.h>

namespace {

QString Mac(int i)
{
    return QStringLiteral("00:0C:42:00:%1:%2")
        .arg(i / 256, 2, 16, QLatin1Char('0'))
        .arg(i % 256, 2, 16, QLatin1Char('0'))
        .toUpper();
}

class FullDiskTest : public LiveTableFixture
{
protected:
    void SetUp() override
    {
        if (geteuid() != 0)
            GTEST_SKIP() << "mounting the small file system for the database needs root";
        FDbFolder = Folder.filePath(QStringLiteral("db"));
        ASSERT_TRUE(QDir().mkpath(FDbFolder));
        ASSERT_EQ(mount("tmpfs", QFile::encodeName(FDbFolder).constData(), "tmpfs", 0, "size=24m"), 0)
            << strerror(errno);
        FMounted = true;
        FConnection = std::make_unique<TDbConnection>(Settings, Ui);
        ASSERT_TRUE(FConnection->ConnectToDatabase(false)) << FConnection->LastError().toStdString();
        FStore = std::make_unique<TMeasurementStore>(*FConnection);
        FReaders = std::make_unique<DbDevicePersistence>(*FConnection, *FStore);
        Instruments.Gps
            = TGPRMCData { 14.420000, 50.080000, 'E', 'N', QDate::currentDate(), QTime(12, 0), true };
    }

    void TearDown() override
    {
        FWriter.reset();
        FOutage.reset();
        FReaders.reset();
        FStore.reset();
        FConnection.reset();
        if (FMounted)
            umount2(QFile::encodeName(FDbFolder).constData(), MNT_DETACH);
    }

    // Fills the file system to its last byte.
    void FillDisk()
    {
        QFile filler(FDbFolder + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(64 * 1024, 'x');
        while (filler.write(block) == block.size())
            ;
        QByteArray byte(1, 'x');
        while (filler.write(byte) == 1)
            ;
        filler.close();
    }

    // A scan cycle that hears the devices first..last, each online.
    void Cycle(int first, int last)
    {
        QStringList lines;
        for (int i = first; i <= last; ++i)
            lines << Line("1", "A", Mac(i), "net", -60 - i % 20);
        Table.UpdateScanList(TScanCycle { lines });
    }

    // The live table writes through the live writer; what waited for the
    // database is written once the outage ends.
    TLiveWriter& StartWriter()
    {
        FOutage = std::make_unique<TDbOutage>(*FConnection);
        FWriter = std::make_unique<TLiveWriter>(*FConnection, *FStore, *FReaders, *FOutage);
        Table.SetPersistence(FWriter.get());
        QObject::connect(FOutage.get(), &TDbOutage::Restored, FOutage.get(), [this] {
            FWriter->Resume();
            Table.StoreUnstored();
        });
        return *FWriter;
    }

    // Hands the cycle to the writer and waits for its commit, as the next
    // cycle would.
    void Written(TLiveWriter& writer)
    {
        Table.ForgetRows(writer.Finish());
        QCoreApplication::processEvents();
    }

    bool WaitForRestore(QSignalSpy& restored)
    {
        QDeadlineTimer patience(60000);
        while (!restored.count() && !patience.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
        return restored.count() == 1;
    }

    QStringList Rows(const QString& sql)
    {
        TFbAttachment reader;
        reader.Attach(FConnection->ConnectParams(TDbConnection::LocalDatabasePath()));
        return DbRows(reader, sql);
    }

    SilentDbUi Ui;
    QString FDbFolder;
    bool FMounted = false;
    std::unique_ptr<TDbConnection> FConnection;
    std::unique_ptr<TMeasurementStore> FStore;
    std::unique_ptr<DbDevicePersistence> FReaders;
    std::unique_ptr<TDbOutage> FOutage;
    std::unique_ptr<TLiveWriter> FWriter;
};

TEST_F(FullDiskTest, RunIsKeptWhileTheDiskIsFullAndStoredOnceWhenThereIsRoom)
{
    TLiveWriter& writer = StartWriter();
    TDbOutage& outage = *FOutage;
    QSignalSpy texts(&outage, &TDbOutage::StatusTextChanged);
    QSignalSpy restored(&outage, &TDbOutage::Restored);

    Cycle(0, 9);
    Table.ForgetRows(writer.Finish());
    ASSERT_EQ(Rows("SELECT COUNT(*) FROM tmp_seznam"), QStringList { "10" });

    FillDisk();
    // New devices, heard over and over, until the disk's refusal is noticed.
    int heard = 10;
    for (int cycle = 0; cycle < 200 && !outage.IsLost(); ++cycle) {
        Cycle(0, heard + 39);
        heard += 40;
        Table.ForgetRows(writer.Finish());
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(outage.IsLost()) << "the full disk was never noticed";
    EXPECT_EQ(outage.Kind(), TDbOutage::TKind::WriteFailure);
    EXPECT_TRUE(outage.StatusText().startsWith(QStringLiteral("Do databáze nelze zapisovat – plný disk?")))
        << outage.StatusText().toStdString();
    // The run goes on in memory.
    Cycle(0, heard + 19);
    heard += 20;
    EXPECT_EQ(Table.Count(), heard);

    // While the disk stays full, nothing is called restored.
    QDeadlineTimer whileFull(4000);
    while (!whileFull.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(restored.count(), 0);
    EXPECT_TRUE(outage.IsLost());

    ASSERT_TRUE(QFile::remove(FDbFolder + QStringLiteral("/filler")));
    ASSERT_TRUE(WaitForRestore(restored));
    Table.ForgetRows(writer.Finish());
    // Still heard afterwards: stored on.
    Cycle(0, heard - 1);
    Table.ForgetRows(writer.Finish());

    EXPECT_FALSE(outage.IsLost());
    EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(DISTINCT mac) FROM tmp_seznam"),
        QStringList { QStringLiteral("%1|%1").arg(heard) });
    for (int i = 0; i < Table.Count(); ++i)
        EXPECT_TRUE(Table.Device(i).DbSaved) << i;
    // The status bar said it once per outage, not on and off.
    QStringList said;
    for (const QList<QVariant>& text : texts)
        if (said.isEmpty() || said.back().left(12) != text.value(0).toString().left(12))
            said << text.value(0).toString().left(12);
    EXPECT_EQ(said.size(), 2) << said.join(" / ").toStdString();
}

// Devices of a run that fall silent while the disk is full wait to be
// stored into the run's measurement until there is room, and then are
// stored once; the end of the run stores the rest.
TEST_F(FullDiskTest, IdleDevicesWaitWhileTheDiskIsFullAndAreStoredOnceWhenThereIsRoom)
{
    TLiveWriter& writer = StartWriter();
    TDbOutage& outage = *FOutage;
    QSignalSpy restored(&outage, &TDbOutage::Restored);
    writer.BeginRun(QStringLiteral("Jízda"));

    // Ten devices heard for a moment; the eleventh is heard all along.
    int cycle = 0;
    for (; cycle < 5; ++cycle) {
        Cycle(0, 10);
        Written(writer);
    }
    FillDisk();
    int heard = 11;
    for (; cycle < 200 && !outage.IsLost(); ++cycle) {
        Cycle(10, 10);
        Cycle(heard, heard + 39);
        heard += 40;
        Written(writer);
    }
    ASSERT_TRUE(outage.IsLost()) << "the full disk was never noticed";
    // Long past the moment the first ten fell silent enough to be stored.
    const int silentUntil = cycle + ScanDeviceList::kIdleFlushCycles + ScanDeviceList::kIdleStoreCycles;
    for (; cycle < silentUntil; ++cycle) {
        Cycle(10, 10);
        Written(writer);
    }
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM seznam"), QStringList { "0" })
        << "nothing stored while the disk is full";

    ASSERT_TRUE(QFile::remove(FDbFolder + QStringLiteral("/filler")));
    ASSERT_TRUE(WaitForRestore(restored));
    // Every device but the one still heard, each once, in one measurement,
    // a block at a time between the cycles.
    const QStringList stored { QStringLiteral("%1|%1|1").arg(heard - 1) };
    QDeadlineTimer patience(60000);
    while (Rows("SELECT COUNT(*), COUNT(DISTINCT mac), COUNT(DISTINCT mereni_id) FROM seznam") != stored
        && !patience.hasExpired()) {
        Cycle(10, 10);
        Table.CommitCycle();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    }
    EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(DISTINCT mac), COUNT(DISTINCT mereni_id) FROM seznam"), stored);

    TScanListEntries entries(Table, [&] { Table.ForgetRows(writer.Finish()); });
    TNoWorkProgress progress;
    FStore->SaveAllMeasurementData(progress, entries, QStringLiteral("Jízda"));
    writer.EndRun();
    EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(DISTINCT mac), COUNT(DISTINCT mereni_id) FROM seznam"),
        QStringList { QStringLiteral("%1|%1|1").arg(heard) });
    EXPECT_EQ(Rows("SELECT (SELECT COUNT(*) FROM tmp_seznam) + (SELECT COUNT(*) FROM tmp_zaznamy) FROM "
                   "rdb$database"),
        QStringList { "0" });
}

} // namespace
