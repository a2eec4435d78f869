/*
 * Tests how station databases synchronise with a shared main folder. The first tests check the
 * pure rules: lock freshness, sync direction, who may release a lock, bare file names and reading
 * the information file. The rest run whole synchronisations with TSyncStation objects that all
 * point at the one temporary main folder the fixture owns. AddMeasurement raises a station's data
 * version, and Synchronize compares that version with the one in db-info.ini to upload, download
 * or do nothing. Tests check the outcome, db-info.ini, the messages FakeDbUi recorded and the
 * version stored inside the compressed main copy. Copier.BeforeCopy and a child process stand in
 * for other stations working at the same time.
 */
#include "SyncStation.h"
#include "TestProgramFolder.h"

#include "database/DbInfoFile.h"
#include "database/DbbFormat.h"
#include "database/SyncRules.h"
#include "database/TMainFolderLatch.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class Synchronisation : public ::testing::Test
{
protected:
    // With no name this returns the folder path with a trailing slash, which is the form the
    // stations are built with. Main("zmizela/") names a subfolder that is never created.
    QString Main(const QString& name = QString()) const { return FMain.path() + u'/' + name; }
    // Goes through the program's own reader, so a missing file reads as version -1 (see
    // AnInformationFileWithoutTheLockKeyIsLocked).
    TDbInfo MainInfo() const { return ReadDbInfoFile(Main("db-info.ini")); }
    // Raw bytes let a test prove that a run left db-info.ini untouched byte for byte, which is
    // stricter than comparing parsed fields.
    QByteArray MainInfoBytes() const
    {
        QFile file(Main("db-info.ini"));
        // An unreadable or missing file gives empty bytes, so two missing files compare equal.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // True when any recorded message, of any type, contains the fragment. Tests use it for both
    // info and error texts.
    static bool Saw(const FakeDbUi& ui, const QString& fragment)
    {
        for (const auto& [type, text] : ui.Messages)
            if (text.contains(fragment))
                return true;
        return false;
    }

    // Each test gets a fresh, empty main folder, which is removed with the fixture.
    QTemporaryDir FMain;
};

// The data version inside a ".dbb" main copy.
int VersionInsideBackup(const QString& dbb, const QString& scratch)
{
    // Unpacks the .dbb into the scratch file, attaches to it and reads DB_IMPORT_VERZE. It returns
    // -2 when either file cannot be opened and -1 when the row is missing.
    QFile source(dbb);
    QFile target(scratch);
    if (!source.open(QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly))
        return -2;
    DecompressDbb(source, target, {});
    // The scratch file is closed so every decompressed byte is flushed before the engine opens it.
    target.close();
    TFbAttachment database;
    database.Attach({ scratch, QStringLiteral("SYSDBA"), QStringLiteral("lockerbox") });
    TFbTransaction transaction(database);
    transaction.Start();
    TFbStatement query(transaction, QStringLiteral("SELECT hodnota FROM db_information WHERE nazev='DB_IMPORT_VERZE'"));
    query.Execute();
    // QString::toInt gives 0 for text that is not a number, so a garbled value reads as 0 rather
    // than -1.
    const int version = query.Fetch() ? query.AsString(QStringLiteral("hodnota")).trimmed().toInt() : -1;
    query.Close();
    transaction.Commit();
    database.Close();
    return version;
}

} // namespace

// With now at 12:00 the cases require the following. An unlocked file is Free at any time. A lock
// from 11:00 is still Fresh, but 10:59 is Stale. A time later the same day, or 01:00 the next day,
// counts as Fresh. The previous day at 11:59 is Stale. An invalid date and time is Stale.
TEST(SyncRules, LockFreshnessAndDirection)
{
    const QDateTime now(QDate(2024, 5, 2), QTime(12, 0));
    const struct
    {
        bool inUpgrade;
        QDate date;
        QTime time;
        TLockState expected;
    } cases[] = {
        { false, QDate(2024, 5, 2), QTime(11, 50), TLockState::Free },
        { true, QDate(2024, 5, 2), QTime(11, 30), TLockState::Fresh },
        { true, QDate(2024, 5, 2), QTime(11, 0), TLockState::Fresh },
        { true, QDate(2024, 5, 2), QTime(10, 59), TLockState::Stale },
        { true, QDate(2024, 5, 2), QTime(13, 0), TLockState::Fresh },
        { true, QDate(2024, 5, 1), QTime(11, 59), TLockState::Stale },
        { true, QDate(2024, 5, 3), QTime(1, 0), TLockState::Fresh },
        { true, QDate(), QTime(), TLockState::Stale },
    };
    for (const auto& c : cases) {
        TDbInfo info;
        info.In_Upgrade = c.inUpgrade;
        info.UpgradeDate = c.date;
        info.UpgradeTime = c.time;
        EXPECT_EQ(LockStateOf(info, now), c.expected) << c.date.toString().toStdString() << " " << c.time.toString().toStdString();
    }
    // The first argument is this station's version: a higher one uploads, a lower one downloads,
    // and equal versions move nothing.
    EXPECT_EQ(SyncDirectionOf(5, 3), TSyncDirection::Upload);
    EXPECT_EQ(SyncDirectionOf(3, 5), TSyncDirection::Download);
    EXPECT_EQ(SyncDirectionOf(4, 4), TSyncDirection::None);

    // Only a matching owner name may release a lock. An empty name never matches, even when the
    // file's owner is empty too.
    TDbInfo held;
    held.In_Upgrade = true;
    held.LockOwner = "A";
    EXPECT_TRUE(MayReleaseLock(held, "A"));
    EXPECT_FALSE(MayReleaseLock(held, "B"));
    EXPECT_FALSE(MayReleaseLock(held, ""));
    held.LockOwner.clear();
    EXPECT_FALSE(MayReleaseLock(held, "")) << "an older installation's lock is not ours";
}

// Names with spaces and accented letters are accepted. Empty and dot names, either slash, a drive
// prefix, a leading space and a control character are rejected.
TEST(SyncRules, OnlyABareFileNameIsTakenFromTheInformationFile)
{
    for (const char* name : { "hlavni-db-server.dbb", "kopie 2.dbb", "ústředí.dbb" })
        EXPECT_TRUE(IsBareFileName(QString::fromUtf8(name))) << name;
    for (const char* name : { "", ".", "..", "../db/skarvo.fdb", "/etc/passwd", "db\\skarvo.fdb", "C:skarvo.fdb",
             " skarvo.dbb", "a\nb" })
        EXPECT_FALSE(IsBareFileName(QString::fromUtf8(name))) << name;
}

TEST(SyncRules, AnInformationFileWithoutTheLockKeyIsLocked)
{
    // Only the version and file name are written, so the in-upgrade key is absent.
    QTemporaryDir dir;
    QFile file(dir.filePath("db-info.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[db]\nimport_ver=7\ndb_filename=x.dbb\n");
    file.close();
    const TDbInfo info = ReadDbInfoFile(dir.filePath("db-info.ini"));
    EXPECT_EQ(info.Db_Import_Verze, 7);
    EXPECT_TRUE(info.In_Upgrade);
    // A missing file reads as version -1, below any real data version.
    EXPECT_EQ(ReadDbInfoFile(dir.filePath("missing.ini")).Db_Import_Verze, -1);

    // The lock's time of day reads back to the second.
    TDbInfo written;
    // A round trip through WriteDbInfoFile and ReadDbInfoFile must keep seconds, the unlocked
    // state and the file name.
    written.In_Upgrade = false;
    written.UpgradeDate = QDate(2024, 5, 2);
    written.UpgradeTime = QTime(7, 37, 11);
    written.Db_FileName = "hlavni-db-server.dbb";
    ASSERT_TRUE(WriteDbInfoFile(dir.filePath("db-info.ini"), written));
    const TDbInfo read = ReadDbInfoFile(dir.filePath("db-info.ini"));
    EXPECT_EQ(read.UpgradeDate, written.UpgradeDate);
    EXPECT_EQ(read.UpgradeTime, written.UpgradeTime);
    EXPECT_FALSE(read.In_Upgrade);
    EXPECT_EQ(read.Db_FileName, written.Db_FileName);
}

// One station uploads first, the second downloads and keeps its replaced database, then the second
// uploads and the first downloads that change.
TEST_F(Synchronisation, ARunOfOneStationReachesTheOtherAndTheReplacedDatabaseIsKept)
{
    TSyncStation a(Main());
    TSyncStation b(Main());
    a.AddMeasurement("ranní jízda A");
    a.AddMeasurement("odpolední jízda A");
    b.AddMeasurement("jen na B");

    // The first upload.
    a.Ui.Answers = { true };
    // With no main copy the run asks the first-upload question and takes the Yes answer. It writes
    // db-info.ini with the version and file name, writes the .dbb, and leaves no db-info.lck
    // behind.
    EXPECT_EQ(a.Synchronize(), TSyncOutcome::FirstUpload);
    EXPECT_TRUE(a.Ui.Questions.value(0).contains(QString::fromUtf8("Ve zdáleném adresáři nebyla nalezena")));
    TDbInfo info = MainInfo();
    EXPECT_EQ(info.Db_FileName, "hlavni-db-server.dbb");
    EXPECT_FALSE(info.In_Upgrade);
    EXPECT_EQ(info.Db_Import_Verze, a.DataVersion());
    EXPECT_TRUE(QFile::exists(Main("hlavni-db-server.dbb")));
    EXPECT_FALSE(QFile::exists(Main("db-info.lck")));

    // B is older: the main copy replaces its database; its own run stays in a backup.
    ASSERT_LT(b.DataVersion(), a.DataVersion());
    // B's own measurement is lost from the live database, but exactly one pred-synchronizaci-*.dbb
    // backup keeps it, and the success message names that file.
    EXPECT_EQ(b.Synchronize(), TSyncOutcome::Downloaded);
    EXPECT_EQ(b.MeasurementNames(), a.MeasurementNames());
    const QStringList kept = QDir(b.Path("db_backup")).entryList({ "pred-synchronizaci-*.dbb" }, QDir::Files);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_TRUE(Saw(b.Ui, QString::fromUtf8("Databáze byly synchronizovány!")));
    EXPECT_TRUE(Saw(b.Ui, kept.first()));
    // The copied info file and the downloaded main copy must not linger in db_backup.
    EXPECT_FALSE(QFile::exists(b.Path("db_backup/db-info.ini"))) << "working files are removed";
    EXPECT_FALSE(QFile::exists(b.Path("db_backup/hlavni-db-server.dbb")));

    // B records more: it uploads under the main copy's name.
    b.AddMeasurement("večer B");
    // hideSuccess true still uploads. The new version must appear both in db-info.ini and inside
    // the compressed copy itself.
    EXPECT_EQ(b.Synchronize(true), TSyncOutcome::Uploaded);
    info = MainInfo();
    EXPECT_EQ(info.Db_Import_Verze, b.DataVersion());
    EXPECT_FALSE(info.In_Upgrade);
    EXPECT_EQ(VersionInsideBackup(Main("hlavni-db-server.dbb"), b.Path("check.fdb")), b.DataVersion());
    // A leftover .part file would mean the upload never moved its temporary copy into place.
    EXPECT_FALSE(QFile::exists(Main("hlavni-db-server.dbb.part")));
    // A, now older than the main copy, downloads B's evening run.
    EXPECT_EQ(a.Synchronize(true), TSyncOutcome::Downloaded);
    EXPECT_TRUE(a.MeasurementNames().contains(QString::fromUtf8("večer B")));
}

TEST_F(Synchronisation, EqualVersionsMoveNothingAndTakeNoLock)
{
    TSyncStation a(Main());
    a.AddMeasurement("A");
    a.Ui.Answers = { true };
    // The state after this first upload is the baseline: later equal runs must add no copies and
    // change no bytes.
    ASSERT_EQ(a.Synchronize(true), TSyncOutcome::FirstUpload);
    const QByteArray before = MainInfoBytes();
    const int copies = a.Copier.Copies;

    // With hideSuccess true the equal outcome is silent, and with false it reports that the
    // databases are the same.
    EXPECT_EQ(a.Synchronize(true), TSyncOutcome::Equal);
    EXPECT_FALSE(Saw(a.Ui, QString::fromUtf8("Databáze jsou stejné!")));
    EXPECT_EQ(a.Synchronize(false), TSyncOutcome::Equal);
    EXPECT_TRUE(Saw(a.Ui, QString::fromUtf8("Databáze jsou stejné!")));
    EXPECT_EQ(a.Copier.Copies, copies);
    // Unchanged bytes show that no lock was written and released, since taking a lock rewrites the
    // file.
    EXPECT_EQ(MainInfoBytes(), before);
}

TEST_F(Synchronisation, AnotherStationsFreshLockRefusesAndStaysItsLock)
{
    TSyncStation a(Main());
    a.AddMeasurement("A");
    a.Ui.Answers = { true };
    ASSERT_EQ(a.Synchronize(true), TSyncOutcome::FirstUpload);
    TDbInfo info = MainInfo();
    info.In_Upgrade = true;
    info.UpgradeDate = QDate::currentDate();
    // A lock half an hour old from another owner is Fresh by the rules tested above.
    info.UpgradeTime = QTime::currentTime().addSecs(-30 * 60);
    info.LockOwner = "jiná stanice";
    // Just after midnight, subtracting 30 minutes wraps to a later clock time, so the date moves
    // back a day to keep the lock 30 minutes old.
    if (info.UpgradeTime > QTime::currentTime())
        info.UpgradeDate = info.UpgradeDate.addDays(-1);
    ASSERT_TRUE(WriteDbInfoFile(Main("db-info.ini"), info));
    const QByteArray locked = MainInfoBytes();

    a.AddMeasurement("A2");
    // The refusal check runs only when the lock fell on today. Just after midnight it is skipped.
    if (info.UpgradeDate == QDate::currentDate()) {
        EXPECT_EQ(a.Synchronize(true), TSyncOutcome::Refused);
        EXPECT_TRUE(Saw(a.Ui, QString::fromUtf8("S databází se pracuje!\r\nZkus to později.")));
        EXPECT_EQ(MainInfoBytes(), locked) << "the other station's lock stays";
    }

    // A lock from yesterday asks; No leaves it, Yes takes it over.
    info.UpgradeDate = QDate::currentDate().addDays(-1);
    // A lock dated yesterday is stale, so the run asks whether to take it over.
    ASSERT_TRUE(WriteDbInfoFile(Main("db-info.ini"), info));
    const QByteArray stale = MainInfoBytes();
    // Answering No refuses the run and leaves the file exactly as the other station wrote it.
    a.Ui.Answers = { false };
    EXPECT_EQ(a.Synchronize(true), TSyncOutcome::Refused);
    EXPECT_TRUE(a.Ui.Questions.last().contains(QString::fromUtf8("nebyla korektně ukončena")));
    EXPECT_EQ(MainInfoBytes(), stale);
    // Answering Yes takes the lock over, uploads A2 and releases the lock.
    a.Ui.Answers = { true };
    EXPECT_EQ(a.Synchronize(true), TSyncOutcome::Uploaded);
    EXPECT_FALSE(MainInfo().In_Upgrade);
    EXPECT_EQ(MainInfo().Db_Import_Verze, a.DataVersion());
}

TEST_F(Synchronisation, ALockTakenOverWhileThisStationWorksIsToldAndLeftToItsNewOwner)
{
    TSyncStation a(Main());
    a.AddMeasurement("A");
    a.Ui.Answers = { true };
    ASSERT_EQ(a.Synchronize(true), TSyncOutcome::FirstUpload);
    a.AddMeasurement("A2");
    // The upload takes long enough for another station to take the lock over.
    a.Copier.BeforeCopy = [&] {
        // Runs inside the copy while A holds the lock. It keeps In_Upgrade set and only changes
        // the owner and time, as another station taking over would.
        TDbInfo info = MainInfo();
        info.LockOwner = "jiná stanice";
        info.UpgradeDate = QDate::currentDate();
        info.UpgradeTime = QTime::currentTime();
        ASSERT_TRUE(WriteDbInfoFile(Main("db-info.ini"), info));
    };
    // Told whether the user started it or the program did at start or close.
    for (const bool hideSuccess : { false, true }) {
        // Cleared so each pass checks only its own messages.
        a.Ui.Messages.clear();
        // The takeover turns the run into Failed in both passes, and the warning is shown even
        // when success messages are hidden.
        EXPECT_EQ(a.Synchronize(hideSuccess), TSyncOutcome::Failed);
        EXPECT_TRUE(Saw(a.Ui,
            QString::fromUtf8("Zámek hlavní databáze mezitím převzala jiná stanice!\r\n"
                              "Výsledek synchronizace nemusí platit, zkus to později znovu.")))
            << hideSuccess;
        EXPECT_FALSE(Saw(a.Ui, QString::fromUtf8("Databáze byly synchronizovány!")));
        TDbInfo info = MainInfo();
        // A must not release a lock it no longer owns.
        EXPECT_TRUE(info.In_Upgrade) << "the new owner's lock stays";
        EXPECT_EQ(info.LockOwner, "jiná stanice");
        // The other station ends its work.
        info.In_Upgrade = false;
        // Unlocking here lets the next pass take the lock again.
        info.LockOwner.clear();
        ASSERT_TRUE(WriteDbInfoFile(Main("db-info.ini"), info));
    }
}

TEST_F(Synchronisation, APathInTheInformationFileIsRefusedAndDeletesNothing)
{
    TSyncStation a(Main());
    a.AddMeasurement("A");
    TDbInfo info;
    info.In_Upgrade = false;
    info.Db_Import_Verze = 1;
    // A name with a parent step must never be used as a path from the main folder.
    info.Db_FileName = "../db/skarvo.fdb";
    ASSERT_TRUE(WriteDbInfoFile(Main("db-info.ini"), info));
    // The run fails before copying anything. The station's own database file and its single
    // measurement stay.
    EXPECT_EQ(a.Synchronize(true), TSyncOutcome::Failed);
    EXPECT_TRUE(Saw(a.Ui, QString::fromUtf8("nenese platný název hlavní databáze")));
    EXPECT_TRUE(QFile::exists(a.Path("db/skarvo.fdb")));
    EXPECT_EQ(a.MeasurementNames(), QStringList { "A" });
}

TEST_F(Synchronisation, AFailedUploadKeepsTheOldMainCopyWholeAndReleasesTheLock)
{
    TSyncStation a(Main());
    a.AddMeasurement("A");
    a.Ui.Answers = { true };
    // The first upload sets the main copy whose version must survive the failed upload.
    ASSERT_EQ(a.Synchronize(true), TSyncOutcome::FirstUpload);
    const int mainVersion = MainInfo().Db_Import_Verze;
    // The main copy's temporary name is taken by a folder: the copy cannot be written.
    ASSERT_TRUE(QDir().mkpath(Main("hlavni-db-server.dbb.part")));
    a.AddMeasurement("A2");
    // The blocked upload reports its error and fails. The lock is released, and both the info file
    // and the copy inside it keep the old version.
    EXPECT_EQ(a.Synchronize(true), TSyncOutcome::Failed);
    EXPECT_TRUE(Saw(a.Ui, QString::fromUtf8("Při nahrávání databáze došlo k chybě!\r\nSynchronizace nemůže pokračovat.")));
    EXPECT_FALSE(MainInfo().In_Upgrade);
    EXPECT_EQ(MainInfo().Db_Import_Verze, mainVersion);
    EXPECT_EQ(VersionInsideBackup(Main("hlavni-db-server.dbb"), a.Path("check.fdb")), mainVersion);
}

TEST_F(Synchronisation, AMissingMainFolderOrMainCopyIsReported)
{
    // The main folder path names a folder that does not exist, so the run stops with NoMainFolder
    // before any lock.
    TSyncStation a(Main("zmizela/"));
    a.AddMeasurement("A");
    EXPECT_EQ(a.Synchronize(true), TSyncOutcome::NoMainFolder);
    EXPECT_TRUE(Saw(a.Ui, QString::fromUtf8("Cesta k hlavní databázi není nastavena nebo je neplatná!")));

    // The info file is unlocked but names a .dbb that is not in the folder.
    TSyncStation b(Main());
    TDbInfo info;
    info.In_Upgrade = false;
    info.Db_Import_Verze = 99;
    info.Db_FileName = "chybi.dbb";
    ASSERT_TRUE(WriteDbInfoFile(Main("db-info.ini"), info));
    b.AddMeasurement("B");
    // The missing main copy fails the run after the lock was taken. The lock must still be
    // released and B's data left alone.
    EXPECT_EQ(b.Synchronize(true), TSyncOutcome::Failed);
    EXPECT_TRUE(Saw(b.Ui, QString::fromUtf8("Hlavní databáze nebyla nalezena!")));
    EXPECT_FALSE(MainInfo().In_Upgrade) << "the lock taken is released";
    EXPECT_EQ(b.MeasurementNames(), QStringList { "B" });
}

TEST_F(Synchronisation, TwoStationsAtOnceLeaveAConsistentMainCopy)
{
    // The child starts before this station opens its database: a child
    // inherits open files, and the engine refuses a file another process holds.
    QProcess child;
    // SKARVO_HOME is dropped so the child does not inherit this process's program folder. The
    // child's own station sets it.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("SKARVO_HOME");
    child.setProcessEnvironment(environment);
    // The child adds five measurements to its own station, then waits for the go file in this main
    // folder before it synchronises.
    child.start(QStringLiteral(SYNC_STATION_DRIVER), { Main() });
    ASSERT_TRUE(child.waitForStarted());

    // This station opens its database only after the child has started, as the comment above
    // explains.
    TSyncStation a(Main());
    a.AddMeasurement("A");
    a.Ui.Answers = { true };
    ASSERT_EQ(a.Synchronize(true), TSyncOutcome::FirstUpload);
    a.AddMeasurement("A2");
    a.AddMeasurement("A3");
    // The child's database is made before the race starts.
    QThread::msleep(2000);
    // Creating the go file releases both stations at about the same time.
    QFile go(Main("go"));
    ASSERT_TRUE(go.open(QIODevice::WriteOnly));
    go.close();
    const TSyncOutcome own = a.Synchronize(true);
    // Waits up to 120 s for the child. Its exit code is its TSyncOutcome number.
    ASSERT_TRUE(child.waitForFinished(120000));
    const int childOutcome = child.exitCode();
    // Removed so the go file does not affect what is checked next.
    QFile::remove(Main("go"));

    // Whatever order the stations ran in, the main folder must end unlocked, with no db-info.lck,
    // and the copy must hold the version db-info.ini names.
    const TDbInfo info = MainInfo();
    EXPECT_FALSE(info.In_Upgrade);
    EXPECT_FALSE(QFile::exists(Main("db-info.lck")));
    EXPECT_EQ(VersionInsideBackup(Main("hlavni-db-server.dbb"), a.Path("check.fdb")), info.Db_Import_Verze)
        << "own " << static_cast<int>(own) << " child " << childOutcome;
    // This station may upload, be refused while the child holds the lock, or download when the
    // child's upload came first with a higher version.
    EXPECT_TRUE(own == TSyncOutcome::Uploaded || own == TSyncOutcome::Refused || own == TSyncOutcome::Downloaded)
        << static_cast<int>(own);
    // The child, with five new measurements, is expected only to upload or be refused.
    EXPECT_TRUE(childOutcome == static_cast<int>(TSyncOutcome::Uploaded)
        || childOutcome == static_cast<int>(TSyncOutcome::Refused))
        << childOutcome;
}
