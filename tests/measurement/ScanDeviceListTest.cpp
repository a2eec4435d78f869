/*
 * Drives ScanDeviceList through UpdateScanList with cycles built by the fixture, then checks the
 * table entries, the calls recorded by the fake persistence, the error log, the sound player and
 * the list model. Entries are matched by MAC, and also by SSID when the trimmed attributes contain
 * an upper-case B. A new entry is saved at once, and later lines replace its best values only when
 * strictly stronger. Online observations are buffered per entry and written when the buffer is
 * full or the device stays unheard for kIdleFlushCycles cycles. Frequency rules give row colour,
 * description and new-device sound.
 */
#include "LiveTableFixture.h"

#include "settings/FreqRules.h"

#include <QSignalSpy>

namespace {
const QString kMac1 = "00:0C:42:11:22:33";
const QString kMac2 = "00:0C:42:44:55:66";
} // namespace

using ScanDeviceListTest = LiveTableFixture;

TEST_F(ScanDeviceListTest, Identity)
{
    struct Case
    {
        const char* name;
        QStringList cycle;  // one scan cycle
        int expectedCount;  // entries afterwards
    };
    const Case cases[] = {
        { "same MAC without B merges", { Line("1", "A", kMac1, "a", -70), Line("1", "A", kMac1, "b", -70) },
            1 },
        { "B with different SSIDs splits",
            { Line("1", "AB", kMac1, "a", -70), Line("1", "AB", kMac1, "b", -70) }, 2 },
        { "B with the same SSID merges", { Line("1", "B", kMac1, "a", -70), Line("1", "B", kMac1, "a", -60) },
            1 },
        { "lower-case b is not the rule",
            { Line("1", "b", kMac1, "a", -70), Line("1", "b", kMac1, "x", -70) }, 1 },
        { "MAC compared case-sensitively",
            { Line("1", "A", kMac1, "a", -70), Line("1", "A", kMac1.toLower(), "a", -70) }, 2 },
        { "empty SSID matches any SSID", { Line("1", "B", kMac1, "", -70), Line("1", "B", kMac1, "z", -70) },
            1 },
        { "two MACs", { Line("1", "A", kMac1, "a", -70), Line("1", "A", kMac2, "a", -70) }, 2 },
        { "empty lines are no devices", { "", Line("1", "A", kMac1, "a", -70), "" }, 1 },
    };
    for (const Case& c : cases) {
        // Clearing between cases stops entries of one case from absorbing lines of the next.
        Table.Clear();
        Table.UpdateScanList(Cycle(c.cycle));
        EXPECT_EQ(Table.Count(), c.expectedCount) << c.name;
    }
}

TEST_F(ScanDeviceListTest, FirstMatchWins)
{
    // Two entries for one MAC, split by the B rule; FindDeviceArrayRecord takes a line body and
    // returns the array index or -1.
    Table.UpdateScanList(Cycle({ Line("1", "B", kMac1, "a", -70), Line("1", "B", kMac1, "b", -70) }));
    ASSERT_EQ(Table.Count(), 2);
    // Without "B" the MAC alone decides: the first entry.
    EXPECT_EQ(Table.FindDeviceArrayRecord(Body(Line("1", "A", kMac1, "b", -70)), "||"), 0);
    EXPECT_EQ(Table.FindDeviceArrayRecord(Body(Line("1", "B", kMac1, "b", -70)), "||"), 1);
    EXPECT_EQ(Table.FindDeviceArrayRecord(Body(Line("1", "B", kMac1, "c", -70)), "||"), -1);
    EXPECT_EQ(Table.FindDeviceArrayRecord(Body(Line("1", "A", kMac2, "a", -70)), "||"), -1);
    // Attributes are trimmed before the rule is applied.
    EXPECT_EQ(Table.FindDeviceArrayRecord(Body(Line("1", " B ", kMac1, "b", -70)), "||"), 1);
}

TEST_F(ScanDeviceListTest, NewEntry)
{
    Persistence.Vendors.insert("00:0C:42", "Routerboard");
    Instruments.CompasAzimut = 90;
    // The characters after the MAC are dropped, and the vendor is found by the MAC prefix stored
    // in the fake database.
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1 + "XYZ", "net", -70) }));
    ASSERT_EQ(Table.Count(), 1);
    const TScanRlanDevice& device = Table.Device(0);
    EXPECT_EQ(device.Mac, kMac1);
    EXPECT_EQ(device.MacVendor, "Routerboard");
    EXPECT_TRUE(device.Online);
    EXPECT_EQ(device.Level, -70);
    // Heading 90 comes out negated, as CombinedAzimuth gives for the compass alone.
    EXPECT_EQ(device.Azimut, -90);
    EXPECT_EQ(device.LatChar, QChar('?')); // no fix
    EXPECT_EQ(device.RlanRecordsCounter, 1);
    EXPECT_EQ(device.RlanRecords[0].Level, -70);
    EXPECT_EQ(device.RlanRecords[0].Attributes, ""); // the first observation keeps no attributes
    EXPECT_EQ(device.DbID, 1);                       // stored at once
    ASSERT_EQ(Persistence.SavedMacs.size(), 1u);

    // A failing vendor lookup still creates the entry, with an empty vendor.
    Persistence.FailVendor = true;
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac2, "net", -70) }));
    EXPECT_EQ(Table.Device(1).MacVendor, "");
}

TEST_F(ScanDeviceListTest, ImproveOnlyWhenStrictlyStronger)
{
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "first", -70) }));
    // An equal level of -70 changes nothing, not even SSID or attributes, and records no
    // improvement.
    Table.UpdateScanList(Cycle({ Line("1", "AB", kMac1, "equal", -70) }));
    EXPECT_EQ(Table.Device(0).Ssid, "first");
    EXPECT_EQ(Table.Device(0).Attributes, "A");
    EXPECT_TRUE(Persistence.Improvements.empty());

    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "weaker", -71) }));
    EXPECT_EQ(Table.Device(0).Level, -70);
    EXPECT_TRUE(Persistence.Improvements.empty());

    Instruments.CompasAzimut = 15;
    // Only -69 beats -70; the azimuth is then taken from the instruments of this cycle, 15
    // negated.
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "stronger", -69) }));
    EXPECT_EQ(Table.Device(0).Level, -69);
    EXPECT_EQ(Table.Device(0).Ssid, "stronger");
    EXPECT_EQ(Table.Device(0).Azimut, -15);
    ASSERT_EQ(Persistence.Improvements.size(), 1u);
    EXPECT_EQ(Persistence.Improvements[0].Value, -69);

    // A failed row write is logged and leaves the entry improved.
    Persistence.FailImprove = true;
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "best", -60) }));
    EXPECT_EQ(Table.Device(0).Level, -60);
    // The logged SQL shows the row update is guarded by the stored last level being lower.
    EXPECT_TRUE(ErrorLog().contains("Max update error, SQL=UPDATE tmp_seznam SET mac_attrib=:mac_attrib,"));
    EXPECT_TRUE(ErrorLog().contains("WHERE ((id=:id) AND (last_level<:last_level))"));
}

TEST_F(ScanDeviceListTest, OfflineLines)
{
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70), Line("1", "A", kMac2, "b", -70) }));
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70) }));
    EXPECT_TRUE(Table.Device(0).Online);
    // Absent from the second cycle, the second device turns offline, while the first now holds two
    // buffered observations.
    EXPECT_FALSE(Table.Device(1).Online); // absent from the cycle
    EXPECT_EQ(Table.Device(0).RlanRecordsCounter, 2);

    // An offline line is not buffered, but it may still improve the best values.
    Table.UpdateScanList(Cycle({ Line("0", "", kMac2, "b", -50) }));
    EXPECT_FALSE(Table.Device(1).Online);
    EXPECT_EQ(Table.Device(1).RlanRecordsCounter, 1);
    // -50 beats the stored -70, so the level improves while the counter stays at 1.
    EXPECT_EQ(Table.Device(1).Level, -50);
}

TEST_F(ScanDeviceListTest, BufferIsWrittenAtThe31stObservation)
{
    // Levels cycle through -70, -71 and -72, and thirty online observations fill the buffer
    // without a write.
    for (int i = 0; i < 30; ++i)
        Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70 - i % 3) }));
    EXPECT_EQ(Table.Device(0).RlanRecordsCounter, 30);
    EXPECT_TRUE(Persistence.Flushes.empty());

    // The 31st observation finds the buffer full: the 30 records are written in one flush, the
    // buffer is cleared and the new observation becomes record 0.
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -99) }));
    ASSERT_EQ(Persistence.Flushes.size(), 1u);
    EXPECT_EQ(Persistence.Flushes[0].Value, 30);
    EXPECT_EQ(Table.Device(0).RlanRecordsCounter, 1);
    EXPECT_EQ(Table.Device(0).RlanRecords[0].Level, -99);
    EXPECT_EQ(Table.Device(0).RlanRecords[1].Level, 0); // cleared
}

TEST_F(ScanDeviceListTest, ADeviceOutOfRangeWritesItsBufferAndGivesItsMemoryBack)
{
    // Record counts of the flushes written for one MAC, in order.
    const auto flushesOf = [this](const QString& mac) {
        std::vector<int> counts;
        for (const FakeDevicePersistence::TCall& flush : Persistence.Flushes)
            if (flush.Mac == mac)
                counts.push_back(flush.Value);
        return counts;
    };
    // Runs once with the database reachable and once out of reach while the first device goes
    // unheard.
    for (const bool reachable : { true, false }) {
        Table.Clear();
        Persistence.Flushes.clear();
        Persistence.OutOfReach = false;
        // Three hearings of the first device, then the second device alone.
        for (int i = 0; i < 3; ++i)
            Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70), Line("1", "A", kMac2, "b", -70) }));
        Persistence.OutOfReach = !reachable;
        // kIdleFlushCycles - 1 cycles without the first device, one short of the limit, so its
        // three records stay buffered.
        for (int i = 1; i < ScanDeviceList::kIdleFlushCycles; ++i)
            Table.UpdateScanList(Cycle({ Line("1", "A", kMac2, "b", -70) }));
        EXPECT_EQ(Table.Device(0).RlanRecordsCounter, 3) << reachable;
        EXPECT_TRUE(flushesOf(kMac1).empty()) << reachable;

        // The cycle that reaches the limit empties the buffer and releases its memory in both
        // runs; only the write differs.
        Table.UpdateScanList(Cycle({ Line("1", "A", kMac2, "b", -70) }));
        EXPECT_EQ(Table.Device(0).RlanRecordsCounter, 0) << reachable;
        EXPECT_FALSE(Table.Device(0).RlanRecords.HoldsMemory()) << reachable;
        if (reachable) {
            EXPECT_EQ(flushesOf(kMac1), std::vector<int>({ 3 }));
        } else {
            // Kept until the database answers again, then written once.
            EXPECT_TRUE(flushesOf(kMac1).empty());
            EXPECT_TRUE(Table.HasUnstored());
            Persistence.OutOfReach = false;
            // The three held records are written as a single flush of 3, not lost and not doubled.
            Table.StoreUnstored();
            EXPECT_EQ(flushesOf(kMac1), std::vector<int>({ 3 }));
        }
        // The device heard every cycle writes full buffers only.
        for (const int count : flushesOf(kMac2))
            EXPECT_EQ(count, kRlanRecordBufferSize) << reachable;

        // Back in range: a new buffer.
        Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70) }));
        EXPECT_EQ(Table.Device(0).RlanRecordsCounter, 1) << reachable;
    }
}

TEST_F(ScanDeviceListTest, FailingLineLosesOnlyTheRestOfItsCycle)
{
    const QString third = "00:0C:42:77:88:99";
    Persistence.FailSaveFor.insert(kMac2);
    // Saving the second line fails, so the rest of the cycle is dropped: the first line stays, the
    // third is lost and the log names the failing body.
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70), Line("1", "A", kMac2, "b", -70),
        Line("1", "A", third, "c", -70) }));
    EXPECT_EQ(Table.Count(), 2); // the third line was dropped
    EXPECT_TRUE(ErrorLog().contains("UpdateScanError: " + Body(Line("1", "A", kMac2, "b", -70))));

    // The next cycle adds the third device and still improves the first, so one failure does not
    // block later cycles.
    Table.UpdateScanList(Cycle({ Line("1", "A", third, "c", -70), Line("1", "A", kMac1, "a", -60) }));
    EXPECT_EQ(Table.Count(), 3);
    EXPECT_EQ(Table.Device(0).Level, -60);
    // The entry whose save failed has no row: it is never written as row 1 of seznam.
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac2, "b", -40) }));
    EXPECT_EQ(Table.Device(1).Level, -40);
    // No improvement call carries kMac2; the unsaved entry improves in memory only.
    for (const auto& call : Persistence.Improvements)
        EXPECT_NE(call.Mac, kMac2);
}

TEST_F(ScanDeviceListTest, UnknownFrequencyIsLogged)
{
    // A non-numeric frequency and an empty one both store -1; the empty one is logged as [-1].
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70, "5x") }));
    EXPECT_EQ(Table.Device(0).Freq, -1);
    EXPECT_TRUE(ErrorLog().contains("Unknown frequency [5x] for device [" + kMac1 + "]"));
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70, "") }));
    EXPECT_TRUE(ErrorLog().contains("Unknown frequency [-1] for device [" + kMac1 + "]"));
}

TEST_F(ScanDeviceListTest, ImportedLinesCarryTheirPositionAndTime)
{
    // Good position texts with a bad date: the error is logged but the converted position is kept.
    const TImportedPositionTexts texts { "E14,42", "N50,08", "10:30", "x" };
    // An offline imported line still creates and saves an entry, and a second import of the same
    // MAC and SSID improves it to -60.
    Table.ImportDeviceLine(Body(Line("0", "B", kMac1, "a", -70)), "||", texts);
    ASSERT_EQ(Table.Count(), 1);
    EXPECT_EQ(Table.Device(0).LongCoord, 14.42);
    EXPECT_EQ(Table.Device(0).LatChar, QChar('N'));
    EXPECT_EQ(Persistence.SavedMacs.size(), 1u);
    EXPECT_TRUE(ErrorLog().contains("GPS import error: 10:30,x,E14,42,N50,08"));
    Table.ImportDeviceLine(Body(Line("0", "B", kMac1, "a", -60)), "||", texts);
    EXPECT_EQ(Table.Count(), 1);
    EXPECT_EQ(Table.Device(0).Level, -60);
}

TEST_F(ScanDeviceListTest, HideDelayBoundaries)
{
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70), Line("1", "A", kMac2, "b", -70) }));
    const ScanListModel& model = Table.Model();
    const QDateTime heard = Table.LastHeard(0);
    ASSERT_TRUE(heard.isValid());

    // A row hides once five minutes have passed since it was last heard: 4:59 keeps it, exactly
    // 5:00 hides it.
    Table.HideOldScanDevices(heard.addSecs(4 * 60 + 59));
    // Rows are looked up through RowOfArrayId because new rows are inserted on top, so row and
    // array index differ.
    EXPECT_FALSE(model.IsRowHidden(model.RowOfArrayId(0)));
    Table.HideOldScanDevices(heard.addSecs(5 * 60));
    EXPECT_TRUE(model.IsRowHidden(model.RowOfArrayId(0)));

    Table.ShowAllScanDevices();
    // ShowAllScanDevices reveals every row again.
    EXPECT_FALSE(model.IsRowHidden(0));
    EXPECT_FALSE(model.IsRowHidden(1));
}

TEST_F(ScanDeviceListTest, FrequencyRules)
{
    TFreqRuleList rules;
    BuildFreqRuleList(rules, "FF0000|5500-5700,|radar|radar.wav|1|0|;00FF00|5600,|inner|inner.wav|0|1|;"
                             "zz|5800,|nocolour|both.wav|1|1|");
    Table.SetFreqRuleList(rules);
    const QColor fallback(Qt::blue);
    // 5600 lies in both the 5500-5700 range and the single 5600 entry; the earlier rule decides.
    EXPECT_EQ(Table.SetScanListRowColor(5600, fallback), QColor(Qt::red)); // the first rule counts
    EXPECT_EQ(Table.SetScanListRowColor(5700, fallback), QColor(Qt::red));
    EXPECT_EQ(Table.SetScanListRowColor(5701, fallback), fallback);
    EXPECT_EQ(Table.SetScanListRowColor(5800, fallback), fallback); // rule without colour
    EXPECT_EQ(Table.GetScanListNewDeviceDescription(5500), "radar");
    EXPECT_EQ(Table.GetScanListNewDeviceDescription(5000), "");

    struct SoundCase
    {
        int freq;
        bool forWatchList;
        QString expected;
    };
    const SoundCase sounds[] = {
        { 5500, false, "" },          // scan flag off
        { 5500, true, "radar.wav" },  // watch flag on, scan flag off
        { 5800, false, "both.wav" },
        { 5800, true, "" },           // watch only when the scan flag is off
        { 4000, false, "" },
    };
    // Sound paths are prefixed with the program folder; no sound gives a null QString.
    for (const SoundCase& c : sounds)
        EXPECT_EQ(Table.GetScanListNewDeviceSound(c.freq, c.forWatchList),
                  c.expected.isEmpty() ? QString() : Folder.path() + c.expected)
            << c.freq << " " << c.forWatchList;

    // Unlike GetScanListNewDeviceDescription, this description needs UseExtraScanListColors, and
    // -1 matches no rule.
    EXPECT_EQ(Table.GetDeviceFreqRangeDescription(5500), ""); // rules off
    Settings.UseExtraScanListColors = true;
    EXPECT_EQ(Table.GetDeviceFreqRangeDescription(5500), "radar");
    EXPECT_EQ(Table.GetDeviceFreqRangeDescription(-1), "");
}

TEST_F(ScanDeviceListTest, NewDeviceSound)
{
    TFreqRuleList rules;
    BuildFreqRuleList(rules, "FF0000|5800,|x|both.wav|1|1|;FF0000|5900,|y|missing.wav|1|1|");
    Table.SetFreqRuleList(rules);
    // Only both.wav exists; missing.wav is never written.
    Folder.writeFile("both.wav", "RIFF");
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70, "5800") }));
    EXPECT_TRUE(Player.Played.isEmpty()); // rules off

    Settings.UseExtraScanListColors = true;
    // kMac2 is new at 5800 with an existing file, kMac1 only improves, and the third device is new
    // at 5900 but its file is absent.
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac2, "a", -70, "5800"),
        Line("1", "A", kMac1, "a", -60, "5800"), Line("1", "A", "00:00:00:00:00:01", "a", -70, "5900") }));
    // Only the new device with an existing sound file plays.
    EXPECT_EQ(Player.Played, QStringList { Folder.path() + "both.wav" });
}

TEST_F(ScanDeviceListTest, OneRepaintPerCycle)
{
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -70) }));
    // Spies are attached after the first cycle so they count only the second.
    QSignalSpy inserted(&Table.Model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&Table.Model(), &QAbstractItemModel::dataChanged);
    // One improvement and two new devices must still give one rowsInserted and one dataChanged.
    Table.UpdateScanList(Cycle({ Line("1", "A", kMac1, "a", -60), Line("1", "A", kMac2, "b", -70),
        Line("1", "A", "00:0C:42:77:88:99", "c", -70) }));
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    // The two new rows on top, the newest first.
    EXPECT_EQ(Table.Model().ArrayIdOfRow(0), 2);
    EXPECT_EQ(Table.Model().ArrayIdOfRow(1), 1);
    EXPECT_EQ(Table.Model().ArrayIdOfRow(2), 0);
}
