/*
 * Integration tests of TMeasurementStore against a real database. During a run each heard device
 * is saved live into tmp_seznam, and its buffered observations into tmp_zaznamy. At the stop,
 * SaveAllMeasurementData moves them into mereni, seznam and zaznamy, thinning observations to one
 * row per cluster of nearby places. The fixture loads settings, connects, and offers Run (a whole
 * run), Stop (the save, with a progress from FakeDbUi) and Rows. Rows reads through its own
 * read-committed transaction, so only committed data counts. The cases cover merging into stored
 * rows, partial failures, leftovers of interrupted runs, two stations, key blocks and the lookup
 * SQL.
 */
#include "DbTestSupport.h"
#include "FakeDbUi.h"
#include "TestProgramFolder.h"

#include "core/ComputerFacts.h"
#include "database/AssociationSql.h"
#include "database/DbWork.h"
#include "database/ObservationRowSql.h"
#include "database/TDbConnection.h"
#include "database/TDeviceBlockMove.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QMap>
#include <QRandomGenerator>
#include <gtest/gtest.h>

namespace {

// Degrees of latitude per metre, used to place hearings a given distance north of 50°N. For
// example, 100 m gives 50 + 100/111226.3 ≈ 50.000899.
constexpr double kLatitudePerMeter = 1 / 111226.3;

// One in-memory hearing. The time moves on one second per metre north (40 m gives 10:00:40), so
// hearings at different places also differ in time. The SNR is level minus the fixed noise of -95.
TRlanRecord Observation(int level, double northMeters, int freq)
{
    TRlanRecord record;
    record.Ssid = "net";
    record.Freq = freq;
    record.Azimut = 45;
    record.Level = level;
    record.Noise = -95;
    record.SNR = level + 95;
    record.LatCoord = 50 + northMeters * kLatitudePerMeter;
    record.LongCoord = 14.4;
    record.LatChar = 'N';
    record.LongChar = 'E';
    record.Date = QDate::currentDate();
    record.Time = QTime(10, 0).addSecs(static_cast<int>(northMeters));
    return record;
}

// A scan entry as first heard, online at 10:00. Its SSID ends with the MAC's last two characters,
// so "…:44:01" gives "net-01", which the stored last_ssid is later compared against.
TScanRlanDevice Device(const QString& mac, int freq, int level, double northMeters = 0)
{
    TScanRlanDevice device;
    device.Mac = mac;
    device.Ssid = "net-" + mac.right(2);
    device.RadioName = "radio";
    device.Attributes = "W";
    device.Freq = freq;
    device.Azimut = 45;
    device.Level = level;
    device.Noise = -95;
    device.SNR = level + 95;
    device.LatCoord = 50 + northMeters * kLatitudePerMeter;
    device.LongCoord = 14.4;
    device.LatChar = 'N';
    device.LongChar = 'E';
    device.Date = QDate::currentDate();
    device.Time = QTime(10, 0);
    device.Online = true;
    return device;
}

// Appends at RlanRecordsCounter and advances it. Callers keep the counter below
// kRlanRecordBufferSize and reset it to 0 after a buffer is written, as the tests do.
void Observe(TScanRlanDevice& device, int level, double northMeters)
{
    device.RlanRecords[static_cast<size_t>(device.RlanRecordsCounter++)] = Observation(level, northMeters, device.Freq);
}

class MeasurementStore : public ::testing::Test
{
protected:
    // Settings are loaded before connecting because the connection, built with a reference to
    // them, reads them. A failed connect ends the test at once.
    void SetUp() override
    {
        settings.Load();
        ASSERT_TRUE(connection.ConnectToDatabase(false));
    }

    // A run starts with a fresh working transaction, as the run coordinator
    // commits it; every entry is saved as new when it is first heard, then
    // the run stops.
    void StartRun() { ::CommitWork(&connection.ibtrPracovni, true); }

    // A whole run in one go: a fresh start, each entry saved as new, then the save under the given
    // name. The result carries MeasurementId, NewDevices, OperatorId and status text.
    TMeasurementSaveResult Run(QList<TScanRlanDevice>& entries, const QString& name = "Trasa")
    {
        StartRun();
        for (TScanRlanDevice& entry : entries)
            store.SaveNewArrayDeviceToDatabase(entry);
        return Stop(entries, name);
    }

    // Empty provider and date are the defaults of a normal run; the import test passes them to
    // name an operator and set the measurement's date. The span views the caller's list in place,
    // so the store's changes to DbID, Online, DbSaved and the counters show in the entries
    // afterwards.
    TMeasurementSaveResult Stop(QList<TScanRlanDevice>& entries, const QString& name, const QString& provider = QString(),
        const QDate& date = QDate())
    {
        const auto progress = ui.BeginWork(QString::fromUtf8("Ukládání dat..."));
        return store.SaveAllMeasurementData(*progress, std::span(entries.data(), entries.size()), name, provider, date);
    }

    // What is committed, seen from outside.
    QStringList Rows(const QString& sql)
    {
        // A separate ReadCommittedNoWait transaction on ibdTovrelDb sees only what other
        // transactions committed. Live writes not yet committed count as missing, which the
        // live-write test relies on.
        TFbTransaction reader(connection.ibdTovrelDb, TFbTransactionKind::ReadCommittedNoWait);
        reader.Start();
        QStringList rows;
        TFbStatement q(reader, sql);
        q.Execute();
        while (q.Fetch()) {
            QStringList values;
            for (int i = 0; i < q.FieldCount(); ++i)
                values << q.Value(i).toString();
            // Each fetched row becomes its columns' text joined with '|', so a query result
            // compares as a list of strings.
            rows << values.join(u'|');
        }
        return rows;
    }

    // Smallest seznam id for the MAC. If there is no row, value(0) gives an empty string and
    // toLongLong turns it into 0.
    qint64 FirstId(const QString& mac)
    {
        return Rows(QString("SELECT MIN(id) FROM seznam WHERE mac = '%1'").arg(mac)).value(0).toLongLong();
    }

    // Members are built in declaration order. home comes first, then settings and ui, which
    // connection holds references to, then store, which holds the connection.
    TestProgramFolder home;
    TNastaveni settings;
    FakeDbUi ui;
    TDbConnection connection {settings, ui};
    TMeasurementStore store {connection};
};

} // namespace

TEST_F(MeasurementStore, RunBecomesAMeasurementWithThinnedObservations)
{
    // Two devices 100 m apart on different frequencies, so their observations never share a
    // cluster.
    QList<TScanRlanDevice> entries = {Device("00:11:22:33:44:01", 2412, -60), Device("00:11:22:33:44:02", 5180, -70, 100)};
    StartRun();
    for (TScanRlanDevice& entry : entries)
        store.SaveNewArrayDeviceToDatabase(entry);
    // A first save creates a tmp row, giving a positive key. RefDbID -1 means it is tied to no
    // stored row.
    EXPECT_GT(entries[0].DbID, 0);
    EXPECT_EQ(entries[0].RefDbID, -1);
    Observe(entries[0], -65, 0);
    Observe(entries[0], -60, 5); // 5 m on: the same place
    // A full buffer is written during the run and the counter starts again.
    store.SaveRlanRecordsToDatabase(entries[0]);
    // Resetting as the run does after a flush, so the next hearing goes to slot 0 and nothing
    // written is written again.
    entries[0].RlanRecordsCounter = 0;
    Observe(entries[0], -70, 40);
    Observe(entries[1], -75, 100);
    Observe(entries[1], -72, 125); // 25 m on: a place of its own

    // Thinning to expect: the -65 and -60 hearings 5 m apart form one cluster that keeps -60, and
    // -70 at 40 m is its own. The second device's hearings 25 m apart stay two rows.
    const TMeasurementSaveResult result = Stop(entries, "Trasa 1");
    EXPECT_EQ(result.NewDevices, 2);
    EXPECT_GT(result.MeasurementId, 0);
    EXPECT_TRUE(result.StatusMessageText.isEmpty());
    // After the save each entry is offline with an empty buffer, so a later run starts clean.
    for (const TScanRlanDevice& entry : entries) {
        EXPECT_FALSE(entry.Online);
        EXPECT_EQ(entry.RlanRecordsCounter, 0);
    }
    // The mereni row holds the run's name, today's date in ISO form and the computer name.
    EXPECT_EQ(Rows("SELECT id, nazev, datum, pocitac FROM mereni"),
        QStringList {QString("%1|Trasa 1|%2|%3").arg(result.MeasurementId).arg(QDate::currentDate().toString(Qt::ISODate), GetComputerNameText())});
    // The device rows carry the values first heard. ref_id and provozovatel_id are -1, because
    // there was no stored row to refer to and no operator was named.
    EXPECT_EQ(Rows("SELECT mac, mereni_id, ref_id, provozovatel_id, last_ssid, last_freq, last_level, last_lat_char, mac_attrib "
                   "FROM seznam ORDER BY mac"),
        (QStringList {QString("00:11:22:33:44:01|%1|-1|-1|net-01|2412|-60|N|W").arg(result.MeasurementId),
            QString("00:11:22:33:44:02|%1|-1|-1|net-02|5180|-70|N|W").arg(result.MeasurementId)}));
    EXPECT_EQ(Rows("SELECT s.mac, z.z_level, z.freq FROM zaznamy z JOIN seznam s ON s.id = z.mac_id ORDER BY s.mac, z.z_level"),
        (QStringList {"00:11:22:33:44:01|-70|2412", "00:11:22:33:44:01|-60|2412", "00:11:22:33:44:02|-75|5180",
            "00:11:22:33:44:02|-72|5180"}));
    // A successful save leaves nothing in either tmp table.
    EXPECT_EQ(Rows("SELECT (SELECT COUNT(*) FROM tmp_seznam) + (SELECT COUNT(*) FROM tmp_zaznamy) FROM rdb$database"),
        QStringList {"0"});
    // A single progress dialog, stepped once per entry, ending at 2 of 2.
    ASSERT_EQ(ui.Dialogs.size(), 1);
    EXPECT_EQ(ui.Dialogs[0].InfoText, QString::fromUtf8("Zpracovávám naměřená data ..."));
    EXPECT_EQ(ui.Dialogs[0].Value, 2);
    EXPECT_EQ(ui.Dialogs[0].Maximum, 2);
}

TEST_F(MeasurementStore, DeviceHeardAgainNearbyJoinsItsStoredRow)
{
    QList<TScanRlanDevice> first = {Device("AA:00:00:00:00:00", 2412, -70), Device("AA:00:00:00:00:01", 2412, -70),
        Device("AA:00:00:00:00:02", 2437, -70)};
    Run(first, QString::fromUtf8("Včera"));
    const qint64 x = FirstId("AA:00:00:00:00:01");
    const qint64 y = FirstId("AA:00:00:00:00:02");
    // Backdates every stored row to yesterday, so the days setting of 1 can match row x while the
    // days-0 case below finds row y too old.
    RunSql(connection.ibtrHlavni, {QString("UPDATE seznam SET last_date = '%1'").arg(QDate::currentDate().addDays(-1).toString(Qt::ISODate))});
    ::CommitWork(&connection.ibtrHlavni, false);
    StartRun();

    // Days setting 1: yesterday's row at the same place and frequency takes it.
    QList<TScanRlanDevice> second = {Device("AA:00:00:00:00:01", 2412, -50, 10)};
    // Heard 10 m from where it was stored, on the same frequency, and stronger than the stored
    // -70.
    store.SaveNewArrayDeviceToDatabase(second[0]);
    // Commits the live work so the change to the stored row is visible to Rows.
    store.CommitLiveWork();
    // A merged entry's key is the stored row's id negated, so -x says it now writes under row x
    // rather than a tmp row. The stronger hearing updated that row's level and date.
    EXPECT_EQ(second[0].DbID, -x);
    EXPECT_EQ(second[0].RefDbID, -1);
    EXPECT_EQ(Rows(QString("SELECT last_level, last_date FROM seznam WHERE id = %1").arg(x)),
        QStringList {QString("-50|%1").arg(QDate::currentDate().toString(Qt::ISODate))});
    // Two hearings 190 m apart. Not being thinned, they remain two rows under x.
    Observe(second[0], -55, 10);
    Observe(second[0], -50, 200);
    const TMeasurementSaveResult result = Stop(second, "Dnes");
    // With no new device, no measurement is made: the id is -1, a status text is returned, and
    // mereni keeps its single row.
    EXPECT_EQ(result.MeasurementId, -1);
    EXPECT_EQ(result.StatusMessageText, QString::fromUtf8("Žádné nové zařízení nebylo nalezeno ..."));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM mereni"), QStringList {"1"});
    // Observations of merged devices are not thinned: one row per exact place.
    EXPECT_EQ(Rows(QString("SELECT COUNT(*) FROM zaznamy WHERE mac_id = %1").arg(x)), QStringList {"2"});

    // A weaker hearing does not touch the stored row.
    QList<TScanRlanDevice> weaker = {Device("AA:00:00:00:00:01", 2412, -90)};
    store.SaveNewArrayDeviceToDatabase(weaker[0]);
    EXPECT_EQ(weaker[0].DbID, -x);
    EXPECT_EQ(Rows(QString("SELECT last_level FROM seznam WHERE id = %1").arg(x)), QStringList {"-50"});
    // Ends this run so the cases below start from their own saves.
    Stop(weaker, "Dnes");

    // setting is written to ChovaniProgramu. The cases change one field each: the second field is
    // 0 in the "days 0" case, and the third is 0 in the "association off" case.
    struct Case
    {
        const char* setting;
        TScanRlanDevice device;
        qint64 expectedRef;
    };
    // All rows of y are dated yesterday. A near but too-old or other-frequency match gives a new
    // tmp row whose ref_id points at y. Being too far away, or having association off, gives ref
    // -1.
    const Case cases[] = {
        {"500;0;1;", Device("AA:00:00:00:00:02", 2437, -60), y},        // too old for days 0: new row pointing at it
        {"500;1;1;", Device("AA:00:00:00:00:02", 5500, -60), y},        // another frequency at the same place
        {"500;1;1;", Device("AA:00:00:00:00:02", 2437, -60, 2000), -1}, // farther than the tolerance
        {"500;1;0;", Device("AA:00:00:00:00:02", 2437, -60), -1},       // association off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        settings.ChovaniProgramu = c.setting;
        TScanRlanDevice entry = c.device;
        store.SaveNewArrayDeviceToDatabase(entry);
        store.CommitLiveWork();
        // Each case gets a new tmp row, a positive key, and the ref is stored in tmp_seznam as it
        // is kept in memory.
        EXPECT_GT(entry.DbID, 0);
        EXPECT_EQ(entry.RefDbID, c.expectedRef);
        EXPECT_EQ(Rows(QString("SELECT ref_id FROM tmp_seznam WHERE id = %1").arg(entry.DbID)), QStringList {QString::number(c.expectedRef)});
    }
}

TEST_F(MeasurementStore, AStoredRowKeepsTheAzimuthItsLevelWasHeardAt)
{
    // A turning antenna: at each place the strongest hearing is neither the
    // first nor the last one. Each row is level, azimuth, metres north.
    struct Hearing
    {
        int level;
        int azimut;
        double north;
    };
    // Each hearing is appended, and then the azimuth of the slot just written (counter - 1) is
    // overwritten.
    const auto hear = [](TScanRlanDevice& entry, const std::vector<Hearing>& hearings) {
        for (const Hearing& h : hearings) {
            Observe(entry, h.level, h.north);
            entry.RlanRecords[static_cast<size_t>(entry.RlanRecordsCounter - 1)].Azimut = h.azimut;
        }
    };
    // One device heard before here: the second run's hearings of it are kept
    // per exact place, not thinned.
    QList<TScanRlanDevice> earlier = {Device("AE:00:00:00:00:03", 5180, -80, 1000)};
    // A first run stores AE:…:03, so the second run's hearing of it merges into that row.
    Run(earlier, "Dopoledne");
    const qint64 stored = FirstId("AE:00:00:00:00:03");

    QList<TScanRlanDevice> entries = {Device("AE:00:00:00:00:01", 5180, -55), Device("AE:00:00:00:00:02", 5180, -60, 200),
        Device("AE:00:00:00:00:03", 5180, -52, 1000)};
    StartRun();
    for (TScanRlanDevice& entry : entries)
        store.SaveNewArrayDeviceToDatabase(entry);
    // The merged entry writes under the stored row, which its negated key shows.
    ASSERT_EQ(entries[2].DbID, -stored);
    // Three hearings at one place, one more 5 m on (the same cluster).
    hear(entries[0], {{-70, 100, 0}, {-55, 144, 0}, {-63, 167, 0}, {-58, 200, 5}});
    // Equal levels: the newer hearing's direction.
    hear(entries[1], {{-60, 10, 200}, {-60, 50, 200}, {-65, 90, 200}});
    // Three hearings at one exact place are kept as one row with the strongest, -52 at azimuth 60.
    hear(entries[2], {{-70, 20, 1000}, {-52, 60, 1000}, {-66, 99, 1000}});
    Stop(entries, "Odpoledne");

    // The merged device's row belongs to the earlier measurement, so it is selected by its id next
    // to the latest measurement's rows.
    EXPECT_EQ(Rows("SELECT s.mac, z.z_level, z.azimut FROM zaznamy z JOIN seznam s ON s.id = z.mac_id "
                   "WHERE s.mereni_id = (SELECT MAX(id) FROM mereni) OR s.id = " + QString::number(stored)
            + " ORDER BY s.mac, z.id"),
        (QStringList {"AE:00:00:00:00:01|-55|144", "AE:00:00:00:00:02|-60|50", "AE:00:00:00:00:03|-52|60"}));
}

TEST_F(MeasurementStore, EntryWithoutItsRowNeverWritesUnderRowOne)
{
    // Row 1 of seznam: a device of an earlier measurement, heard here today.
    // The database refuses one MAC in tmp_seznam.
    RunSql(connection.ibtrHlavni,
        {QString("INSERT INTO seznam (id, ref_id, mereni_id, mac, last_freq, last_level, last_date, last_lat, last_lat_char, "
                 "last_long, last_long_char) VALUES (1, -1, 1, 'AB:00:00:00:00:01', 2412, -40, '%1', 50, 'N', 14.4, 'E')")
                .arg(QDate::currentDate().toString(Qt::ISODate)),
            "ALTER SEQUENCE GEN_SEZNAM_ID RESTART WITH 1", "CREATE EXCEPTION e_refused 'refused'",
            "CREATE TRIGGER refuse_mac FOR tmp_seznam BEFORE INSERT AS BEGIN IF (NEW.mac = 'AB:00:00:00:00:03') THEN "
            "EXCEPTION e_refused; END"});
    ::CommitWork(&connection.ibtrHlavni, true);
    StartRun();
    QList<TScanRlanDevice> entries
        = {Device("AB:00:00:00:00:01", 2412, -60), Device("AB:00:00:00:00:02", 2412, -60), Device("AB:00:00:00:00:03", 2412, -60)};
    // Tied to row 1, its key is -1 like that of an entry not saved yet.
    store.SaveNewArrayDeviceToDatabase(entries[0]);
    // DbSaved, not the key, tells a merged entry from one never saved.
    ASSERT_EQ(entries[0].DbID, -1);
    EXPECT_TRUE(entries[0].DbSaved);
    // The other two were never saved (their saves failed while they were heard).
    EXPECT_THROW(store.SaveNewArrayDeviceToDatabase(entries[2]), std::exception);
    EXPECT_FALSE(entries[2].DbSaved);
    Observe(entries[0], -61, 0);
    Observe(entries[1], -62, 100);
    Observe(entries[2], -63, 200);
    // Writing the buffer of an entry with no row throws logic_error instead of writing under key
    // -1.
    EXPECT_THROW(store.SaveRlanRecordsToDatabase(entries[1]), std::logic_error);

    // At the stop the unsaved entries are saved first; the one still refused
    // loses its observations (logged), never to row 1.
    const TMeasurementSaveResult result = Stop(entries, "Trasa");
    // The stop saved entries[1] before moving data. entries[2] is still refused, so NewDevices
    // counts only AB:…:02.
    EXPECT_TRUE(entries[1].DbSaved);
    EXPECT_FALSE(entries[2].DbSaved);
    EXPECT_EQ(result.NewDevices, 1);
    // Only row 1 and the new AB:…:02 exist; nothing was stored for the refused device.
    EXPECT_EQ(Rows("SELECT id, mac FROM seznam ORDER BY id"),
        (QStringList {"1|AB:00:00:00:00:01", QString("%1|AB:00:00:00:00:02").arg(FirstId("AB:00:00:00:00:02"))}));
    // The merged entry's hearing lands under row 1, AB:…:02's under its own new key, and the
    // refused entry's hearing nowhere.
    EXPECT_EQ(Rows("SELECT mac_id, z_level FROM zaznamy ORDER BY mac_id"),
        (QStringList {"1|-61", QString("%1|-62").arg(FirstId("AB:00:00:00:00:02"))}));
    // The drop is written to error_data.log in the test's program folder, with the MAC and the
    // number of hearings lost.
    EXPECT_TRUE(QString::fromLatin1(home.readFile("error_data.log")).contains("Device [AB:00:00:00:00:03] not saved, 1 observations dropped"));
    EXPECT_FALSE(store.OldDataInTemporaryDatabase());
}

TEST_F(MeasurementStore, LiveWritesAreKeptWholeAndBecomeDurableTogether)
{
    StartRun();
    TScanRlanDevice entry = Device("AC:00:00:00:00:01", 2412, -60);
    store.SaveNewArrayDeviceToDatabase(entry);
    // Fills every slot. Each slot is i metres north, so it gets its own second, and z_time later
    // tells the 30 rows apart.
    for (int i = 0; i < kRlanRecordBufferSize; ++i)
        Observe(entry, -60, i);
    // One slot does not fit its column (NUMERIC(15,6)): the insert of slot 15 fails.
    entry.RlanRecords[15].LongCoord = 1e15;
    // The failed write adds no rows: after the commit the device row is there, but not one
    // observation from the buffer.
    EXPECT_THROW(store.SaveRlanRecordsToDatabase(entry), std::exception);
    store.CommitLiveWork();
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tmp_seznam"), QStringList {"1"});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tmp_zaznamy"), QStringList {"0"});

    // The buffer is written again whole: 30 rows, none twice. Until the
    // commit nothing of it is seen from outside.
    entry.RlanRecords[15].LongCoord = 14.4;
    store.SaveRlanRecordsToDatabase(entry);
    // The rewrite is held in the live transaction until CommitLiveWork, so the outside reader
    // still counts 0.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tmp_zaznamy"), QStringList {"0"});
    store.CommitLiveWork();
    // 30 rows with 30 distinct times: each slot once, none left over from the failed attempt.
    EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(DISTINCT z_time) FROM tmp_zaznamy"), QStringList {"30|30"});
}

TEST_F(MeasurementStore, SaveThatFailsHalfWayNeverStoresADeviceTwice)
{
    // The database refuses to store one device permanently.
    RunSql(connection.ibtrHlavni,
        {"CREATE EXCEPTION e_full 'disk full'",
            "CREATE TRIGGER refuse_store FOR seznam BEFORE INSERT AS BEGIN IF (NEW.mac = 'AD:00:00:00:00:03') THEN "
            "EXCEPTION e_full; END"});
    ::CommitWork(&connection.ibtrHlavni, true);
    QList<TScanRlanDevice> entries;
    // Four devices, each heard at two places 500 m apart, so each thins to two rows: 8 in all.
    for (int i = 1; i <= 4; ++i)
        entries.append(Device(QString("AD:00:00:00:00:0%1").arg(i), 2412, -60));
    StartRun();
    for (TScanRlanDevice& entry : entries) {
        store.SaveNewArrayDeviceToDatabase(entry);
        Observe(entry, -60, 0);
        Observe(entry, -61, 500);
    }
    // The stop fails at AD:…:03. The MACs stored by then are recorded before the trigger is
    // dropped.
    EXPECT_THROW(Stop(entries, "Trasa"), std::exception);
    const QStringList movedBefore = Rows("SELECT mac FROM seznam ORDER BY mac");

    // The next start stores what was left, and nothing a second time.
    RunSql(connection.ibtrHlavni, {"DROP TRIGGER refuse_store"});
    ::CommitWork(&connection.ibtrHlavni, true);
    const auto progress = ui.BeginWork(QString::fromUtf8("Ukládání dat..."));
    // SaveOldData moves what the failed stop left in the tmp tables under the given name.
    store.SaveOldData(*progress, "neuloženo");
    // Each MAC appears exactly once, so devices moved before the failure were not moved again.
    EXPECT_EQ(Rows("SELECT mac, COUNT(*) FROM seznam GROUP BY mac ORDER BY mac"),
        (QStringList {"AD:00:00:00:00:01|1", "AD:00:00:00:00:02|1", "AD:00:00:00:00:03|1", "AD:00:00:00:00:04|1"}));
    // 8 observation rows: 4 devices, 2 places each.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM zaznamy"), QStringList {"8"});
    EXPECT_FALSE(movedBefore.contains("AD:00:00:00:00:03"));
    EXPECT_FALSE(store.OldDataInTemporaryDatabase());
}

TEST_F(MeasurementStore, ASaveThatFailsInsideABlockOfDevicesKeepsTheEarlierBlocksAndLeavesTheRestWhole)
{
    // The save moves devices a block at a time; the database refuses one
    // step for a device in the middle of the second block.
    struct Case
    {
        const char* step;
        QString trigger;
    };
    // Two full blocks plus 22 make three blocks, the last one partial. The refused device sits
    // halfway through the second. With kDevices = 100, that is 222 devices, with device 150
    // refused.
    const int devices = 2 * TDeviceBlockMove::kDevices + 22;
    const int refused = TDeviceBlockMove::kDevices + TDeviceBlockMove::kDevices / 2;
    // The step digit in the first octet keeps each case's MACs apart, and the device index fills
    // the last two octets in hex. Step 1, device 300 gives "A1:00:00:00:01:2c".
    const auto mac = [](int step, int device) {
        return QString("A%1:00:00:00:%2:%3")
            .arg(step)
            .arg(device / 256, 2, 16, QChar('0'))
            .arg(device % 256, 2, 16, QChar('0'));
    };
    // Each case refuses a different step of moving the refused device: inserting its seznam row,
    // inserting its -77 observation, or deleting its tmp_seznam row.
    const Case cases[] = {
        { "its device row",
            QString("CREATE TRIGGER refuse FOR seznam BEFORE INSERT AS BEGIN IF (NEW.mac = '%1') THEN "
                    "EXCEPTION e_refused; END")
                .arg(mac(0, refused)) },
        { "one of its thinned observations",
            "CREATE TRIGGER refuse FOR zaznamy BEFORE INSERT AS BEGIN "
            "IF (NEW.z_level = -77) THEN EXCEPTION e_refused; END" },
        { "the delete of its temporary row",
            QString("CREATE TRIGGER refuse FOR tmp_seznam BEFORE DELETE AS BEGIN "
                    "IF (OLD.mac = '%1') THEN EXCEPTION e_refused; END")
                .arg(mac(2, refused)) },
    };
    // One exception, shared by all cases. Each case's trigger is dropped at the end of its pass,
    // so the next can use the name "refuse".
    RunSql(connection.ibtrHlavni, { "CREATE EXCEPTION e_refused 'refused'" });
    ::CommitWork(&connection.ibtrHlavni, true);
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(cases[step].step);
        RunSql(connection.ibtrHlavni, { cases[step].trigger });
        ::CommitWork(&connection.ibtrHlavni, true);
        QList<TScanRlanDevice> entries;
        StartRun();
        for (int i = 0; i < devices; ++i) {
            // Devices 1000 m apart. The first two hearings, 5 m apart, thin to one row; the one at
            // +500 m is its own. That gives 3 tmp rows and 2 stored rows per device, and only the
            // refused device has a -77 hearing.
            entries.append(Device(mac(step, i), 2412, -60, i * 1000.0));
            store.SaveNewArrayDeviceToDatabase(entries.back());
            Observe(entries.back(), -60, i * 1000.0);
            Observe(entries.back(), -61, i * 1000.0 + 5); // the same place
            Observe(entries.back(), i == refused ? -77 : -62, i * 1000.0 + 500);
        }
        EXPECT_THROW(Stop(entries, "Trasa"), std::exception);
        const QString ours = QString("s.mac LIKE 'A%1:%'").arg(step);
        const QString stored = "SELECT COUNT(*), COUNT(DISTINCT s.mac) FROM seznam s WHERE " + ours;
        const QString storedObservations
            = "SELECT COUNT(*) FROM zaznamy z JOIN seznam s ON s.id = z.mac_id WHERE " + ours;
        const QString left = "SELECT (SELECT COUNT(*) FROM tmp_seznam), (SELECT COUNT(*) FROM tmp_zaznamy) "
                             "FROM rdb$database";
        // The first block is stored whole; the others wait whole.
        EXPECT_EQ(Rows(stored), QStringList { QString("%1|%1").arg(TDeviceBlockMove::kDevices) });
        EXPECT_EQ(Rows(storedObservations), QStringList { QString::number(2 * TDeviceBlockMove::kDevices) });
        EXPECT_EQ(Rows(left),
            QStringList { QString("%1|%2")
                              .arg(devices - TDeviceBlockMove::kDevices)
                              .arg(3 * (devices - TDeviceBlockMove::kDevices)) });

        // The next save moves the rest, nothing twice.
        RunSql(connection.ibtrHlavni, { "DROP TRIGGER refuse" });
        ::CommitWork(&connection.ibtrHlavni, true);
        const auto progress = ui.BeginWork(QString::fromUtf8("Ukládání dat..."));
        // The retry reports exactly the devices still waiting as new.
        EXPECT_EQ(store.SaveOldData(*progress, "neuloženo").NewDevices, devices - TDeviceBlockMove::kDevices);
        EXPECT_EQ(Rows(stored), QStringList { QString("%1|%1").arg(devices) });
        EXPECT_EQ(Rows(storedObservations), QStringList { QString::number(2 * devices) });
        // The refused device's -77 observation is stored once, even in the case where it was the
        // one refused.
        EXPECT_EQ(Rows("SELECT COUNT(*) FROM zaznamy z JOIN seznam s ON s.id = z.mac_id WHERE s.mac = '"
                      + mac(step, refused) + "' AND z.z_level = -77"),
            QStringList { "1" });
        EXPECT_EQ(Rows(left), QStringList { "0|0" });
    }
}

TEST_F(MeasurementStore, TheSaveStoresTheRowsThatReadingEachDeviceAloneThinsTo)
{
    // More devices than one block, heard in turns over many cycles (their
    // rows interleave), at repeated and near places, with equal levels,
    // unknown values, blank texts and places without a position.
    QList<TScanRlanDevice> entries;
    StartRun();
    // Nine devices more than one block, so the save moves two blocks.
    for (int d = 0; d < TDeviceBlockMove::kDevices + 9; ++d) {
        entries.append(Device(QString("0C:00:00:00:00:%1").arg(d, 2, 16, QChar('0')), 2412, -60));
        store.SaveNewArrayDeviceToDatabase(entries.back());
    }
    // A fixed seed makes every run produce the same hearings.
    QRandomGenerator random(7);
    for (int cycle = 0; cycle < 12; ++cycle) {
        for (TScanRlanDevice& entry : entries) {
            // About a third of the devices are skipped each cycle, so their rows interleave
            // unevenly in tmp_zaznamy.
            if (random.bounded(3) == 0)
                continue;
            // Each cycle writes at most one slot per device, since the counter is reset after the
            // flush below.
            TRlanRecord& record = entry.RlanRecords[static_cast<size_t>(entry.RlanRecordsCounter++)];
            record.Ssid = random.bounded(4) == 0 ? QString("  ") : QString("net%1").arg(random.bounded(3));
            record.RadioName = random.bounded(4) == 0 ? QString() : QString("radio%1").arg(random.bounded(3));
            record.Freq = random.bounded(5) == 0 ? -1 : 2412 + 5 * random.bounded(3);
            record.Azimut = random.bounded(6) == 0 ? -1 : random.bounded(360);
            record.Level = -60 - random.bounded(4);
            record.Noise = -95 + random.bounded(3);
            record.SNR = record.Level - record.Noise;
            const bool unknown = random.bounded(8) == 0;
            // Six latitudes 8 m apart give repeated and near places. One hearing in eight marks
            // both hemisphere characters '?'.
            record.LatCoord = 50 + random.bounded(6) * 8 * kLatitudePerMeter;
            record.LongCoord = 14.4;
            record.LatChar = unknown ? '?' : 'N';
            record.LongChar = unknown ? '?' : 'E';
            record.Date = QDate::currentDate();
            record.Time = QTime(10, 0).addSecs(cycle);
        }
        for (TScanRlanDevice& entry : entries) {
            store.SaveRlanRecordsToDatabase(entry);
            entry.RlanRecordsCounter = 0;
        }
    }
    // Every seventh device gets an extra hearing inserted directly, with no coordinates or
    // hemisphere characters.
    QStringList noPosition;
    for (int d = 0; d < entries.size(); d += 7)
        noPosition << QString("INSERT INTO tmp_zaznamy (mac_id, ssid, freq, azimut, z_level, z_date) "
                              "VALUES (%1, 'bare', 2417, 90, -61, CURRENT_DATE)")
                          .arg(entries[d].DbID);
    RunSql(connection.ibtrPracovni, noPosition);
    ::CommitWork(&connection.ibtrPracovni, true);

    // Formats an expected row in the same column order, and with the same '|' joining, as the
    // final query's result.
    const auto text = [](const QString& mac, const TObservationRow& row) {
        const QVariant values[] = { mac, row.Ssid, row.RadioName, row.Freq, row.Azimut, row.Level, row.Noise,
            row.Snr, row.Date, row.Time, row.LongCoord, row.LatCoord, row.LongChar, row.LatChar };
        QStringList texts;
        for (const QVariant& value : values)
            texts << value.toString();
        return texts.join(u'|');
    };
    QStringList expected;
    {
        // The expectation comes from the single-device path: kPlacesOfDevice per key, read and
        // thinned. The reader is scoped so it is closed before the save.
        TFbTransaction reader(connection.ibdTovrelDb, TFbTransactionKind::ReadCommittedNoWait);
        reader.Start();
        TFbStatement places(reader, kPlacesOfDevice);
        for (const TScanRlanDevice& entry : entries) {
            places.SetParam("mac_id", static_cast<qint64>(entry.DbID));
            places.Execute();
            for (const TObservationRow& cluster : ThinToClusters(ReadPlaces(places)))
                expected << text(entry.Mac, cluster);
        }
    }
    // Guards against an empty or trivial comparison: on average more than two clusters per device.
    ASSERT_GT(expected.size(), 2 * entries.size());

    Stop(entries, "Trasa");
    // Coordinates are cast to DOUBLE PRECISION so their text matches the doubles in
    // TObservationRow. Ordering by z.id checks that each device's rows are stored in the order
    // ThinToClusters gives.
    EXPECT_EQ(Rows("SELECT s.mac, z.ssid, z.radioname, z.freq, z.azimut, z.z_level, z.z_noise, z.z_snr, "
                   "z.z_date, z.z_time, "
                   "CAST(z.z_long AS DOUBLE PRECISION), CAST(z.z_lat AS DOUBLE PRECISION), z.z_long_char, "
                   "z.z_lat_char "
                   "FROM zaznamy z JOIN seznam s ON s.id = z.mac_id ORDER BY s.mac, z.id"),
        expected);
}

TEST_F(MeasurementStore, EachStationsSaveMovesOnlyItsOwnRows)
{
    // Two stations recording into one database at the same time.
    TDbConnection otherConnection {settings, ui};
    ASSERT_TRUE(otherConnection.ConnectToDatabase(false));
    // A second station's store on its own connection to the same database.
    TMeasurementStore other {otherConnection};
    // Station B's device merged into a stored row, and a new one.
    RunSql(connection.ibtrHlavni,
        {QString("INSERT INTO seznam (id, ref_id, mereni_id, mac, last_freq, last_level, last_date, last_lat, last_lat_char, "
                 "last_long, last_long_char) VALUES (7, -1, 99, 'BB:00:00:00:00:07', 2412, -40, '%1', 50, 'N', 14.4, 'E')")
                .arg(QDate::currentDate().toString(Qt::ISODate)),
            "ALTER SEQUENCE GEN_SEZNAM_ID RESTART WITH 7"});
    ::CommitWork(&connection.ibtrHlavni, true);
    QList<TScanRlanDevice> mine = {Device("AA:00:00:00:00:01", 2412, -60)};
    QList<TScanRlanDevice> theirs = {Device("BB:00:00:00:00:07", 2412, -60), Device("BB:00:00:00:00:08", 2412, -60)};
    StartRun();
    other.CommitLiveWork();
    store.SaveNewArrayDeviceToDatabase(mine[0]);
    Observe(mine[0], -60, 0);
    // Each of the other station's devices is saved and heard, and its buffer written, before the
    // commit below makes it visible.
    for (TScanRlanDevice& entry : theirs) {
        other.SaveNewArrayDeviceToDatabase(entry);
        Observe(entry, -60, 0);
        other.SaveRlanRecordsToDatabase(entry);
        entry.RlanRecordsCounter = 0;
    }
    other.CommitLiveWork();
    // The other station's merged device writes under row 7.
    ASSERT_EQ(theirs[0].DbID, -7);

    // Our stop moves only AA:…:01. The other station's new device and both its observations stay
    // in the tmp tables, and zaznamy gets only our row.
    const TMeasurementSaveResult result = Stop(mine, "A");
    EXPECT_EQ(result.NewDevices, 1);
    EXPECT_EQ(Rows("SELECT mac FROM seznam WHERE mereni_id = " + QString::number(result.MeasurementId)),
        QStringList {"AA:00:00:00:00:01"});
    EXPECT_EQ(Rows("SELECT mac FROM tmp_seznam"), QStringList {"BB:00:00:00:00:08"});
    EXPECT_EQ(Rows("SELECT mac_id FROM tmp_zaznamy ORDER BY mac_id"),
        (QStringList {"-7", QString::number(theirs[1].DbID)}));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM zaznamy"), QStringList {"1"});
    // The second attachment is closed before the fixture's connection is torn down.
    otherConnection.DisconnectDatabase();
}

TEST_F(MeasurementStore, OneMeasurementOptionReusesTodaysRow)
{
    // With this option, a run of the same name on the same day and computer is added to the
    // existing mereni row.
    settings.AllDataToOneMeas = true;
    QList<TScanRlanDevice> first = {Device("BB:00:00:00:00:01", 2412, -70)};
    QList<TScanRlanDevice> second = {Device("BB:00:00:00:00:02", 2412, -70)};
    const qint64 id = Run(first).MeasurementId;
    EXPECT_EQ(Run(second).MeasurementId, id);
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM mereni"), QStringList {"1"});
    EXPECT_EQ(Rows(QString("SELECT COUNT(*) FROM seznam WHERE mereni_id = %1").arg(id)), QStringList {"2"});
    // MeasExists matches by name, computer and date, so yesterday's date does not find today's
    // row.
    EXPECT_TRUE(store.MeasExists("Trasa", GetComputerNameText(), QDate::currentDate()));
    EXPECT_FALSE(store.MeasExists("Trasa", GetComputerNameText(), QDate::currentDate().addDays(-1)));

    settings.AllDataToOneMeas = false;
    QList<TScanRlanDevice> third = {Device("BB:00:00:00:00:03", 2412, -70)};
    // With the option off, a run of the same name gets a measurement of its own.
    EXPECT_NE(Run(third).MeasurementId, id);
}

TEST_F(MeasurementStore, ImportNamesOperatorAndDate)
{
    QList<TScanRlanDevice> entries = {Device("CC:00:00:00:00:01", 2412, -70)};
    StartRun();
    store.SaveNewArrayDeviceToDatabase(entries[0]);
    // A named provider creates a provozovatel row; the date given replaces today in mereni.
    const TMeasurementSaveResult result = Stop(entries, "Import", QString::fromUtf8("Novák"), QDate(2020, 3, 4));
    EXPECT_GT(result.OperatorId, 0);
    EXPECT_EQ(Rows("SELECT name FROM provozovatel"), QStringList {QString::fromUtf8("Novák")});
    EXPECT_EQ(Rows("SELECT datum FROM mereni"), QStringList {"2020-03-04"});
    EXPECT_EQ(Rows("SELECT provozovatel_id FROM seznam"), QStringList {QString::number(result.OperatorId)});
    QList<TScanRlanDevice> again = {Device("CC:00:00:00:00:02", 2412, -70)};
    store.SaveNewArrayDeviceToDatabase(again[0]);
    // A second save with the same provider and no date reuses the operator row already there.
    EXPECT_EQ(Stop(again, "Import", QString::fromUtf8("Novák")).OperatorId, result.OperatorId);
}

TEST_F(MeasurementStore, LeftoversOfAnInterruptedRunAreFoundAndSaved)
{
    EXPECT_FALSE(store.OldDataInTemporaryDatabase());
    TScanRlanDevice entry = Device("DD:00:00:00:00:01", 2412, -70);
    StartRun();
    store.SaveNewArrayDeviceToDatabase(entry);
    Observe(entry, -70, 0);
    store.SaveRlanRecordsToDatabase(entry);
    // The program ends here; the next start finds the rows.
    connection.DisconnectDatabase();
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    TMeasurementStore restarted(connection);
    EXPECT_TRUE(restarted.OldDataInTemporaryDatabase());
    // Today's date as dd.MM.yyyy followed by the suffix, the form the test expects as the
    // measurement's name.
    const QString name = QDate::currentDate().toString("dd.MM.yyyy") + QString::fromUtf8(" - neuloženo");
    const auto progress = ui.BeginWork(QString::fromUtf8("Ukládání dat..."));
    const TMeasurementSaveResult result = restarted.SaveOldData(*progress, name);
    EXPECT_EQ(result.NewDevices, 1);
    EXPECT_EQ(Rows("SELECT nazev FROM mereni"), QStringList {name});
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM zaznamy"), QStringList {"1"});
    EXPECT_FALSE(restarted.OldDataInTemporaryDatabase());

    // Declined leftovers are deleted.
    StartRun();
    TScanRlanDevice other = Device("DD:00:00:00:00:02", 2412, -70);
    restarted.SaveNewArrayDeviceToDatabase(other);
    connection.DisconnectDatabase();
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    EXPECT_TRUE(restarted.OldDataInTemporaryDatabase());
    // Clearing the leftovers instead of saving them empties tmp_seznam.
    restarted.DeleteAllTemporaryData();
    EXPECT_FALSE(restarted.OldDataInTemporaryDatabase());
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM tmp_seznam"), QStringList {"0"});
}

// New devices take their keys a block at a time; what is left of a block
// belongs to the connection it came from.
TEST_F(MeasurementStore, AfterAReconnectNewDevicesTakeKeysOfTheDatabaseConnectedNow)
{
    StartRun();
    TScanRlanDevice first = Device("EE:00:00:00:00:01", 2412, -70);
    TScanRlanDevice second = Device("EE:00:00:00:00:02", 2412, -70);
    store.SaveNewArrayDeviceToDatabase(first);
    store.SaveNewArrayDeviceToDatabase(second);
    // Keys come from a block, so two saves in a row get consecutive keys.
    EXPECT_EQ(second.DbID, first.DbID + 1);
    ::CommitWork(&connection.ibtrPracovni, true);
    connection.DisconnectDatabase();
    ASSERT_TRUE(connection.ConnectToDatabase(false));
    // The restart makes the sequence's next block begin past 1000, so a key taken from the old
    // connection's block would show.
    RunSql(connection.ibtrHlavni, { "ALTER SEQUENCE GEN_TMP_SEZNAM_ID RESTART WITH 1000" });
    ::CommitWork(&connection.ibtrHlavni, true);
    StartRun();
    TScanRlanDevice third = Device("EE:00:00:00:00:03", 2412, -70);
    store.SaveNewArrayDeviceToDatabase(third);
    // The new connection takes a fresh block; its first key is 1001.
    EXPECT_EQ(third.DbID, 1001);
    ::CommitWork(&connection.ibtrPracovni, true);
    // Keys already given out stay unchanged after the reconnect.
    EXPECT_EQ(Rows("SELECT id FROM tmp_seznam ORDER BY id"),
        (QStringList { QString::number(first.DbID), QString::number(second.DbID), "1001" }));
}

TEST_F(MeasurementStore, LongTextsAreCutToTheirColumns)
{
    // A 20-character MAC and 100-character SSID and radio name, longer than their columns.
    TScanRlanDevice entry = Device("EE:00:00:00:00:01:FF", 2412, -70);
    entry.Ssid = QString::fromUtf8("Žluťoučký kůň ") + QString(86, 'x'); // 100 characters
    entry.RadioName = QString(100, 'r');
    entry.Attributes = "ABCDEFGHIJKL";
    Observe(entry, -70, 0);
    entry.RlanRecords[0].Ssid = entry.Ssid;
    QList<TScanRlanDevice> entries = {entry};
    Run(entries);
    // The MAC is cut to 17 characters, SSID and radio name to 50, and attributes to 10. The cuts
    // count characters, so the accented letters in the SSID count once each.
    EXPECT_EQ(Rows("SELECT mac, last_ssid, last_radioname, mac_attrib FROM seznam"),
        QStringList {"EE:00:00:00:00:01|" + entry.Ssid.left(50) + "|" + QString(50, 'r') + "|ABCDEFGHIJ"});
    EXPECT_EQ(Rows("SELECT ssid FROM zaznamy"), QStringList {entry.Ssid.left(50)});
}

TEST_F(MeasurementStore, FastLookupFindsTheSameRowAsTheReferenceForm)
{
    // Rows of one MAC at several places, frequencies, dates and hemispheres.
    const QDate today = QDate::currentDate();
    QStringList inserts;
    const struct
    {
        int freq;
        int age;
        double lat;
        const char* latChar;
        double lon;
        const char* lonChar;
    } rows[] = {{2412, 0, 50.001, "N", 14.4, "E"}, {2412, 3, 50.0, "N", 14.4, "E"}, {5180, 0, 50.0, "N", 14.4, "E"},
        {2412, 0, 50.0, "n", 14.4, "e"}, {2412, 0, 33.9, "S", 18.4, "E"}, {2412, 0, 50.0, "?", 14.4, "?"},
        {2412, 1, 50.0, "N", 14.402, "E"}, {2412, 0, 0.001, "N", 122.0, "W"}};
    // Ids count down from 100, so the order of ids is the reverse of insertion. ref_id is id × 10,
    // which tells rows apart in the results.
    int id = 100;
    for (const auto& r : rows) {
        // Each spec gets a row for both MACs. Probes ask only for :02, so :01's rows check that
        // the fast form filters by MAC.
        for (const char* mac : {"FF:00:00:00:00:01", "FF:00:00:00:00:02"}) {
            const int rowId = id--;
            inserts << QString("INSERT INTO seznam (id, ref_id, mac, last_freq, last_level, last_date, last_lat, last_lat_char, "
                               "last_long, last_long_char) VALUES (%1, %2, '%3', %4, -70, '%5', %6, '%7', %8, '%9')")
                           .arg(rowId).arg(rowId * 10).arg(mac).arg(r.freq).arg(today.addDays(-r.age).toString(Qt::ISODate))
                           .arg(r.lat).arg(r.latChar).arg(r.lon).arg(r.lonChar);
        }
    }
    RunSql(connection.ibtrHlavni, inserts);
    ::CommitWork(&connection.ibtrHlavni, true);

    const struct
    {
        double lat;
        double lon;
        int freq;
        int days;
    } probes[] = {{50.0, 14.4, 2412, 1}, {50.0, 14.4, 2412, 0}, {50.0, 14.4, 5180, 1}, {-33.9, 18.4, 2412, 1},
        {0.0, 0.0, 2412, 1}, {50.004, 14.4, 2412, 5}, {0.001, -122.0, 2412, 0}, {10.0, 10.0, 2412, 365}};
    // Both lookups are run for both search kinds, with the same parameters.
    for (const TAssociationSearch search : {TAssociationSearch::SameFrequencyAndAge, TAssociationSearch::SamePlace}) {
        TFbStatement fast(connection.ibtrHlavni, AssociationLookupSql(search));
        TFbStatement reference(connection.ibtrHlavni, ReferenceAssociationLookupSql(search));
        // The reference walks the whole primary key in id order; the fast form
        // reads the MAC's rows only.
        EXPECT_TRUE(reference.Plan().contains("ORDER PK_SEZNAM")) << reference.Plan().toStdString();
        EXPECT_TRUE(fast.Plan().contains("SEZ INDEX (IND_SEZNAM_MAC)")) << fast.Plan().toStdString();
        EXPECT_FALSE(fast.Plan().contains("PK_SEZNAM")) << fast.Plan().toStdString();
        int matches = 0;
        for (const auto& p : probes) {
            QStringList found;
            for (TFbStatement* lookup : {&fast, &reference}) {
                lookup->SetParam("mac", "FF:00:00:00:00:02");
                lookup->SetParam("device_long", p.lon);
                lookup->SetParam("device_lat", p.lat);
                // The same position tolerance, in degrees, for every probe.
                lookup->SetParam("max_diff", 0.00699);
                if (search == TAssociationSearch::SameFrequencyAndAge) {
                    lookup->SetParam("device_freq", p.freq);
                    lookup->SetParam("device_date", today);
                    lookup->SetParam("day_diff", p.days);
                }
                lookup->Execute();
                // The reference's rows all share the MAC it sorts by; the first
                // of them by id is the match.
                QMap<qint64, QString> rows;
                while (lookup->Fetch())
                    rows.insert(lookup->AsInt64("id"), lookup->AsString("id") + "/" + lookup->AsString("ref_id"));
                found << (rows.isEmpty() ? QString("none") : rows.first());
                if (lookup == &fast) {
                    // The fast form returns at most one row.
                    EXPECT_LE(rows.size(), 1);
                }
            }
            // Both forms pick the same row, or both find none, for each probe.
            EXPECT_EQ(found[0], found[1]) << p.lat << " " << p.lon << " " << p.freq;
            matches += found[0] != "none";
        }
        // At least four of the eight probes must match, so the agreement is not just on "none".
        EXPECT_GE(matches, 4);
    }
}

TEST_F(MeasurementStore, ASaveCutOffByALostConnectionKeepsTheRunInMemoryForTheNextTry)
{
    // An entry still without its row, then one with its row committed; both
    // have observations only in memory.
    QList<TScanRlanDevice> entries = { Device("00:11:22:33:44:02", 5180, -70), Device("00:11:22:33:44:01", 5180, -60) };
    StartRun();
    // Only entries[1] gets a row, committed before the connection is lost. entries[0] stays
    // unsaved.
    store.SaveNewArrayDeviceToDatabase(entries[1]);
    ::CommitWork(&connection.ibtrPracovni, true);
    Observe(entries[0], -71, 0);
    Observe(entries[1], -62, 0);
    Observe(entries[1], -61, 30);

    // Another connection ends ours, as a server restart or a broken network does.
    {
        // Deleting MON$ATTACHMENTS rows other than its own, from a separate attachment, ends our
        // connection on the server.
        TFbAttachment other;
        other.Attach(connection.ConnectParams(connection.DatabaseName()));
        TFbTransaction transaction(other);
        transaction.Start();
        transaction.ExecuteImmediate(
            QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID <> CURRENT_CONNECTION"));
        transaction.Commit();
    }
    // The save must fail, and the error must be one IsDatabaseUnavailable recognises.
    try {
        Stop(entries, "Trasa");
        ADD_FAILURE() << "the save went through a closed connection";
    } catch (const std::exception& error) {
        EXPECT_TRUE(IsDatabaseUnavailable(error)) << error.what();
    }
    // The failed save left the buffers and DbSaved flags as they were, so nothing heard was lost.
    EXPECT_EQ(entries[0].RlanRecordsCounter, 1);
    EXPECT_FALSE(entries[0].DbSaved);
    EXPECT_EQ(entries[1].RlanRecordsCounter, 2);
    EXPECT_TRUE(entries[1].DbSaved);

    // The broken connection is dropped and a fresh attachment taken over, and then the same
    // entries are saved again.
    connection.DropBrokenConnection();
    TFbAttachment again;
    again.Attach(connection.ConnectParams(connection.DatabaseName()));
    connection.TakeOverConnection(again);
    Stop(entries, "Trasa");
    // One measurement in all. AA…:01's two hearings 30 m apart stay two rows, and the unsaved
    // entry's single hearing is stored under its new row.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM mereni"), QStringList { "1" });
    EXPECT_EQ(Rows("SELECT s.mac, COUNT(*) FROM seznam s JOIN zaznamy z ON z.mac_id = s.id GROUP BY s.mac"),
        (QStringList { "00:11:22:33:44:01|2", "00:11:22:33:44:02|1" }));
}

TEST_F(MeasurementStore, ASaveOfMoreDevicesThanOneKeyBlockStoresEachOnceUnderItsOwnKey)
{
    // More devices than the save takes keys for at once, then a second run.
    QList<TScanRlanDevice> first;
    // 300 devices 100 m apart, one hearing each, more than the save takes keys for at once.
    for (int i = 0; i < 300; ++i) {
        first.append(Device(QString("00:22:33:44:%1:%2").arg(i / 256, 2, 16, QChar('0')).arg(i % 256, 2, 16, QChar('0')),
            2412, -60, i * 100.0));
        Observe(first.back(), -60, i * 100.0);
    }
    const TMeasurementSaveResult run = Run(first, "Dlouha");
    QList<TScanRlanDevice> second = {Device("00:99:00:00:00:01", 5180, -70), Device("00:99:00:00:00:02", 5180, -70)};
    Run(second, "Kratka");

    const QString inRun = QString("FROM seznam WHERE mereni_id = %1").arg(run.MeasurementId);
    // 300 rows with 300 distinct ids and MACs: no key was given out twice.
    EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(DISTINCT id), COUNT(DISTINCT mac) " + inRun), QStringList({"300|300|300"}));
    // Each device's observation went under its own row, once.
    EXPECT_EQ(Rows("SELECT COUNT(*), COUNT(DISTINCT z.mac_id) FROM zaznamy z JOIN seznam s ON s.id = z.mac_id "
                   "WHERE s.mereni_id = " + QString::number(run.MeasurementId)),
        QStringList({"300|300"}));
    // No observation points at a key missing from seznam.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM zaznamy WHERE mac_id NOT IN (SELECT id FROM seznam)"), QStringList({"0"}));
    // The later run's keys follow the block of the first.
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM seznam WHERE mac LIKE '00:99%' AND id > (SELECT MAX(id) " + inRun + ")"),
        QStringList({"2"}));
    // Both tmp tables are empty after the two saves.
    EXPECT_EQ(Rows("SELECT (SELECT COUNT(*) FROM tmp_seznam) + (SELECT COUNT(*) FROM tmp_zaznamy) FROM rdb$database"),
        QStringList({"0"}));
}
