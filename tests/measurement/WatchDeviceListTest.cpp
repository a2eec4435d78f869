/*
 * Checks the watch list: entries a user seeks, matched each cycle against the devices the live
 * table hears, the alerts and sounds a catch raises, hiding and sorting of entries, editing, and
 * both file formats. The fixture's Cycle first merges the scan lines into Table and then runs
 * CheckWatchList with a given time and GPS fix, so every catch time and position below is set by
 * the test itself. Map records the points placed for entries with a position, and Player the
 * sounds asked for. Settings, Folder and ErrorLog come from LiveTableFixture and are shared by the
 * lists and the tests.
 */
#include "LiveTableFixture.h"

#include "core/SystemDateTime.h"
#include "measurement/WatchDeviceList.h"
#include "measurement/WatchListFiles.h"
#include "measurement/WatchMapObjectList.h"
#include "settings/FreqRules.h"

#include <QFile>
#include <QSignalSpy>

namespace {
// A fixed start time lets catch and last-seen times be compared exactly.
const QDateTime kStart(QDate(2024, 5, 6), QTime(10, 0, 0));
const QString kWantedMac1 = "00:0C:42:11:22:33";
const QString kWantedMac2 = "00:0C:42:44:55:66";

// A valid fix at N 50.5, E 14.25; the default TGPRMCData passed elsewhere leaves a stored catch
// position as it was.
TGPRMCData Fix()
{
    TGPRMCData fix;
    fix.LatCoord = 50.5;
    fix.LatChar = 'N';
    fix.LongCoord = 14.25;
    fix.LongChar = 'E';
    fix.Valid = true;
    return fix;
}

// An empty SSID and frequency -1 leave those fields open; -1 is also what both files write for an
// unknown frequency.
TWatchRlanDevice Wanted(const QString& mac, const QString& ssid = {}, int freq = -1)
{
    TWatchRlanDevice device;
    device.Mac = mac;
    device.SSID = ssid;
    device.Freq = freq;
    return device;
}
// Every field a file keeps.
void ExpectSameEntry(const TWatchRlanDevice& b, const TWatchRlanDevice& a)
{
    // Compared field by field, so a failure names the field that did not come back.
    EXPECT_EQ(b.Mac, a.Mac);
    EXPECT_EQ(b.SSID, a.SSID);
    EXPECT_EQ(b.Radioname, a.Radioname);
    EXPECT_EQ(b.Freq, a.Freq);
    EXPECT_EQ(b.Poznamka, a.Poznamka);
    EXPECT_EQ(b.Level, a.Level);
    EXPECT_EQ(b.StrLat, a.StrLat);
    EXPECT_EQ(b.StrLon, a.StrLon);
    EXPECT_EQ(b.Catched, a.Catched);
    EXPECT_EQ(b.ChatchTime, a.ChatchTime);
    EXPECT_EQ(b.CatchLatChar, a.CatchLatChar);
    EXPECT_EQ(b.CatchLatCoord, a.CatchLatCoord);
    EXPECT_EQ(b.CatchLonChar, a.CatchLonChar);
    EXPECT_EQ(b.CatchLonCoord, a.CatchLonCoord);
}
} // namespace

class WatchDeviceListTest : public LiveTableFixture
{
protected:
    WatchDeviceListTest()
    {
        // Auto-hide is off here so a caught entry keeps its row; the AutoHide test turns it back
        // on.
        Settings.WatchListAutoHide = false;
        Watch.SetMapObjects(&Map);
        Watch.SetSoundPlayer(&Player);
    }

    // One scan cycle of the live table followed by the watch-list check.
    void Cycle(const QStringList& lines, const QDateTime& now, const TGPRMCData& fix = {})
    {
        // The table must take the cycle first, since the check reads the heard devices from it.
        Table.UpdateScanList(TScanCycle { lines });
        Watch.CheckWatchList(Table, fix, now);
    }

    // Map is declared before Watch, so it is destroyed after the list that holds a pointer to it.
    WatchMapObjectList Map;
    WatchDeviceList Watch { Settings };
};

TEST_F(WatchDeviceListTest, Matching)
{
    struct Case
    {
        const char* name;
        TWatchRlanDevice wanted;
        bool caught;
    };
    // Letter case is ignored for SSID and MAC. A frequency set on an entry must match too. A
    // device listed with 0 is not caught, and a radio name that no device has catches nothing.
    const Case cases[] = {
        { "SSID in another letter case", Wanted("", "NET-B"), true },
        { "MAC in another letter case", Wanted(kWantedMac2.toLower()), true },
        { "MAC on another frequency", Wanted(kWantedMac2, "", 2412), false },
        { "MAC on its frequency", Wanted(kWantedMac2, "", 5500), true },
        { "offline device", Wanted("00:0C:42:00:00:99"), false },
        { "unknown radio name", [] { auto d = Wanted(""); d.Radioname = "nobody"; return d; }(), false },
    };
    // One cycle serves all cases: two devices online and a third listed with 0.
    Cycle({ Line("1", "A", kWantedMac1, "net-a", -70), Line("1", "A", kWantedMac2, "net-b", -60, "5500"),
            Line("0", "A", "00:0C:42:00:00:99", "net-c", -50) },
          kStart);
    for (const Case& c : cases) {
        // The list is emptied for each case, so Device(0) is always that case's entry.
        Watch.EmptyWatchList();
        Watch.AddWatchToList(c.wanted);
        Watch.CheckWatchList(Table, {}, kStart);
        EXPECT_EQ(Watch.Device(0).Catched, c.caught) << c.name;
    }

    // What was unknown is filled in from the device heard.
    Watch.EmptyWatchList();
    Watch.AddWatchToList(Wanted("", "NET-B"));
    Watch.CheckWatchList(Table, {}, kStart);
    const TWatchRlanDevice& caught = Watch.Device(0);
    // The heard MAC, radio name, frequency and level fill the entry, while the SSID keeps the
    // letter case typed into the entry.
    EXPECT_EQ(caught.Mac, kWantedMac2);
    EXPECT_EQ(caught.SSID, "NET-B");
    EXPECT_EQ(caught.Radioname, "radio");
    EXPECT_EQ(caught.Freq, 5500);
    EXPECT_EQ(caught.Level, -60);
}

TEST_F(WatchDeviceListTest, FirstCatchThenStrongerReception)
{
    Settings.UseExtraScanListColors = true;
    TFreqRuleList rules;
    BuildFreqRuleList(rules, "FF0000|5500,|radar|watch.wav|1|0|");
    Table.SetFreqRuleList(rules);
    // The sound file is written into the folder so the first-catch sound has a file to name.
    Folder.writeFile("watch.wav", "RIFF");
    // An entry with nothing set is caught by the online device too, as the loop below checks for
    // both entries.
    Watch.AddWatchToList(Wanted(""));
    Watch.AddWatchToList(Wanted(kWantedMac2));

    Cycle({ Line("1", "A", kWantedMac2, "b", -70, "5500") }, kStart, Fix());
    for (int i = 0; i < 2; ++i) {
        const TWatchRlanDevice& device = Watch.Device(i);
        EXPECT_EQ(device.Poznamka, "radar"); // frequency filled in: the rule's description
        EXPECT_TRUE(device.Catched);
        EXPECT_EQ(device.Level, -70);
        EXPECT_EQ(device.ChatchTime, kStart);
        EXPECT_EQ(device.CatchLatChar, "N");
        EXPECT_EQ(device.CatchLatCoord, 50.5);
        EXPECT_EQ(device.CatchLonChar, "E");
        EXPECT_EQ(device.CatchLonCoord, 14.25);
    }
    EXPECT_EQ(Player.Played.size(), 2); // one first-catch sound per entry

    const QDateTime later = kStart.addSecs(5);
    // A stronger -60 reception updates the level and catch time.
    Cycle({ Line("1", "A", kWantedMac2, "b", -60, "5500") }, later);
    EXPECT_EQ(Watch.Device(0).Level, -60);
    EXPECT_EQ(Watch.Device(0).ChatchTime, later);
    EXPECT_EQ(Watch.Device(0).CatchLatChar, "N"); // no fix now: the position stays
    EXPECT_EQ(Player.Played.size(), 2);           // no second first-catch sound
}

TEST_F(WatchDeviceListTest, AlertsOnceThenAgainAfterSilence)
{
    // Alerts need PlayWatchInfo and a sound; MinWatchInterval is the silence an entry needs before
    // it alerts again.
    Settings.PlayWatchInfo = true;
    Settings.WatchSound = "alarm.wav";
    Settings.MinWatchInterval = 1;
    Folder.writeFile("alarm.wav", "RIFF");
    Watch.AddWatchToList(Wanted(kWantedMac1));
    QSignalSpy alerts(&Watch, &WatchDeviceList::AlertRaised);

    QDateTime now = kStart;
    // Ten cycles 10 s apart, from kStart to kStart+90 s; the loop leaves now at kStart+100 s.
    for (int i = 0; i < 10; ++i, now = now.addSecs(10))
        Cycle({ Line("1", "A", kWantedMac1, "a", -70) }, now);
    EXPECT_EQ(alerts.count(), 1); // heard every 10 s: one alert

    // A cycle listing only Mac2 is one in which the watched device is not heard.
    Cycle({ Line("1", "A", kWantedMac2, "b", -70) }, now.addSecs(30)); // silent
    Cycle({ Line("1", "A", kWantedMac1, "a", -70) }, now.addSecs(40));  // 50 s after the last match
    EXPECT_EQ(alerts.count(), 1);
    // The last match was at now+40, so this one comes 110 s later, past the interval, while the 50
    // s gap before did not count.
    Cycle({ Line("1", "A", kWantedMac1, "a", -70) }, now.addSecs(150));
    EXPECT_EQ(alerts.count(), 2); // silent for longer than the interval
    // Each alert plays the file named in the settings, joined to Folder.path().
    EXPECT_EQ(Player.Played, QStringList({ Folder.path() + "alarm.wav", Folder.path() + "alarm.wav" }));

    // Hiding stops alerts, but LastSeen still follows the device.
    Watch.HideWatch(0);
    Cycle({ Line("1", "A", kWantedMac1, "a", -70) }, now.addSecs(500));
    EXPECT_EQ(alerts.count(), 2); // hidden: no alert
    EXPECT_EQ(Watch.Device(0).LastSeen, now.addSecs(500));

    // While an entry is being edited the check leaves it as it was: -10 would be stronger, yet the
    // level stays -70.
    Watch.SetWatchListEdit(true);
    Cycle({ Line("1", "A", kWantedMac1, "a", -10) }, now.addSecs(900));
    EXPECT_EQ(Watch.Device(0).Level, -70); // no matching while an entry is edited
}

TEST_F(WatchDeviceListTest, AutoHide)
{
    // Only the entry with both coordinates gets a map point.
    Settings.WatchListAutoHide = true;
    TWatchRlanDevice withPoint = Wanted(kWantedMac1);
    withPoint.StrLat = "50.1";
    withPoint.StrLon = "14.2";
    Watch.AddWatchToList(withPoint);
    Watch.AddWatchToList(Wanted(kWantedMac2));
    ASSERT_EQ(Map.Points().size(), 1u);
    QSignalSpy captions(&Watch, &WatchDeviceList::CaptionChanged);

    // The MAC is heard in lower case, which the entry still matches.
    Cycle({ Line("1", "A", kWantedMac1.toLower(), "a", -70) }, kStart);
    // The caught entry went below the one never caught.
    ASSERT_EQ(Watch.Device(1).Mac, kWantedMac1);
    // The caught entry is hidden in both the list and the model, the caption counts it, and
    // exactly one CaptionChanged is emitted.
    EXPECT_TRUE(Watch.Device(1).Hidden);
    EXPECT_TRUE(Watch.Model().IsRowHidden(1));
    EXPECT_FALSE(Watch.Model().IsRowHidden(0));
    EXPECT_EQ(Watch.HiddenCount(), 1);
    EXPECT_EQ(Watch.Caption(), "Hledaná WiFi zařízení (1 skrytých)");
    ASSERT_EQ(captions.count(), 1);
    EXPECT_FALSE(Map.IsVisible(kWantedMac1)); // found by the MAC heard, in any letter case

    // ShowHiddenDevices unhides the entry and its map point and drops the count from the caption.
    Watch.ShowHiddenDevices();
    EXPECT_FALSE(Watch.Device(1).Hidden);
    EXPECT_TRUE(Map.IsVisible(kWantedMac1));
    EXPECT_EQ(Watch.Caption(), "Hledaná WiFi zařízení");
}

TEST_F(WatchDeviceListTest, SortByCatchTime)
{
    Watch.AddWatchToList(Wanted(kWantedMac1));
    Watch.AddWatchToList(Wanted("00:00:00:00:00:01"));
    Watch.AddWatchToList(Wanted(kWantedMac2));
    Watch.AddWatchToList(Wanted("00:00:00:00:00:02"));
    Cycle({ Line("1", "A", kWantedMac1, "a", -70) }, kStart);
    // Mac1 is caught at kStart and Mac2 sixty seconds later, so Mac2 sorts above Mac1.
    Cycle({ Line("1", "A", kWantedMac2, "b", -70) }, kStart.addSecs(60));
    // Never caught first, in their order; then the newest catch.
    QStringList order;
    for (int i = 0; i < Watch.Count(); ++i)
        order.append(Watch.Device(i).Mac);
    EXPECT_EQ(order, QStringList({ "00:00:00:00:00:01", "00:00:00:00:00:02", kWantedMac2, kWantedMac1 }));
}

TEST_F(WatchDeviceListTest, AddFromMacLines)
{
    const QDateTime now = kStart;
    struct Case
    {
        QString text;
        QString mac;
        QString lat;
        QString lon;
    };
    // The MAC and a position may be split by semicolons, tabs or spaces. N and E suffixes are
    // dropped, S and W turn into a minus sign, a comma decimal is read as a point, and a trailing
    // non-breaking space does not stop the MAC from parsing. Text after the MAC that is not a
    // position leaves both coordinates empty.
    const Case cases[] = {
        { kWantedMac1 + ";50.0823;14.4213", kWantedMac1, "50.0823", "14.4213" },
        { "50.0823N\t" + kWantedMac1 + "\t14.4213E", kWantedMac1, "50.0823", "14.4213" },
        { kWantedMac1 + " 50,5S 14,5W", kWantedMac1, "-50.5", "-14.5" },
        { kWantedMac1 + QChar(0x00A0) + ";50.1;14.2", kWantedMac1, "50.1", "14.2" },
        { kWantedMac1 + " kitchen", kWantedMac1, "", "" }, // position dropped
        { "  " + kWantedMac1 + "  ", kWantedMac1, "", "" },
    };
    for (const Case& c : cases) {
        Watch.EmptyWatchList();
        // 0 means the line was taken; SSID, radio name and frequency come from the other
        // arguments.
        EXPECT_EQ(Watch.AddWatchToList(c.text, "ssid", "radio", "5500", false, now), 0) << c.text.toStdString();
        ASSERT_EQ(Watch.Count(), 1) << c.text.toStdString();
        const TWatchRlanDevice& device = Watch.Device(0);
        EXPECT_EQ(device.Mac, c.mac) << c.text.toStdString();
        EXPECT_EQ(device.StrLat, c.lat) << c.text.toStdString();
        EXPECT_EQ(device.StrLon, c.lon) << c.text.toStdString();
        EXPECT_EQ(device.SSID, "ssid");
        EXPECT_EQ(device.Freq, 5500);
        EXPECT_FALSE(device.Catched);
        // A new entry is never caught: its level is kNeverCaughtLevel and its catch time is 3600
        // days before now.
        EXPECT_EQ(device.Level, kNeverCaughtLevel);
        EXPECT_EQ(device.ChatchTime, now.addDays(-3600));
        EXPECT_EQ(Map.Points().size(), c.lat.isEmpty() ? 0u : 1u) << c.text.toStdString();
    }

    Watch.EmptyWatchList();
    // Empty lines are skipped and the bad line is logged. The call gives 1 while both MACs are
    // still added, and a frequency of "x" becomes -1.
    EXPECT_EQ(Watch.AddWatchToList(kWantedMac1 + "\r\nnonsense\r\n\r\n" + kWantedMac2, "", "", "x", false, now), 1);
    EXPECT_EQ(Watch.Count(), 2);
    EXPECT_EQ(Watch.Device(1).Freq, -1);
    EXPECT_TRUE(ErrorLog().contains("Špatný formát MAC adresy! -> nonsense"));

    Watch.EmptyWatchList();
    // An entry with only an SSID is taken without a MAC and gets no catch time at all.
    EXPECT_EQ(Watch.AddWatchToList("", "ssid only", "", "", false, now), 0);
    EXPECT_EQ(Watch.Device(0).Mac, "");
    EXPECT_FALSE(Watch.Device(0).ChatchTime.isValid());
    // A single line that is not a MAC gives -1.
    EXPECT_EQ(Watch.AddWatchToList("bad", "", "", "", false, now), -1);
}

TEST_F(WatchDeviceListTest, EditDeleteAndHiding)
{
    Watch.AddWatchToList(Wanted(kWantedMac1));
    TWatchRlanDevice withPoint = Wanted(kWantedMac2);
    withPoint.StrLat = "50.1";
    withPoint.StrLon = "14.2";
    Watch.AddWatchToList(withPoint);
    Watch.AddWatchToList(Wanted("00:00:00:00:00:03"));

    const QString catchTime = SystemDateTimeText(kStart);
    // The position and the catch position are each a "lat; lon" pair. Signs in the catch position
    // turn into hemisphere letters, so -33.5 becomes S 33.5 and 18.25 becomes E 18.25. A catch
    // time makes the entry caught.
    Watch.UpdateWatchList(0, kWantedMac1, "s", "r", "5180", "49.5; -15.25", catchTime, "-33.5; 18.25", "-61", "note");
    const TWatchRlanDevice& edited = Watch.Device(0);
    EXPECT_EQ(edited.Freq, 5180);
    EXPECT_EQ(edited.Level, -61);
    EXPECT_TRUE(edited.Catched);
    EXPECT_EQ(edited.ChatchTime, ParseSystemDateTime(catchTime));
    EXPECT_EQ(edited.StrLat, "49.5");
    EXPECT_EQ(edited.StrLon, "-15.25");
    EXPECT_EQ(edited.CatchLatChar, "S");
    EXPECT_EQ(edited.CatchLatCoord, 33.5);
    EXPECT_EQ(edited.CatchLonChar, "E");
    EXPECT_EQ(edited.CatchLonCoord, 18.25);
    EXPECT_EQ(edited.Poznamka, "note");

    // Invalid coordinates keep the old ones; an empty catch time uncatches.
    Watch.UpdateWatchList(0, kWantedMac1, "s", "r", "", "95; 14", "", "x; y", "", "");
    EXPECT_EQ(Watch.Device(0).StrLat, "49.5");
    EXPECT_EQ(Watch.Device(0).CatchLatChar, "S");
    EXPECT_FALSE(Watch.Device(0).Catched);
    EXPECT_EQ(Watch.Device(0).Freq, -1);
    EXPECT_EQ(Watch.Device(0).Level, kNeverCaughtLevel);

    // Deleting entry 1 moves the later entry up and removes the map point entry 1 had.
    Watch.DeleteWatch(1);
    EXPECT_EQ(Watch.Count(), 2);
    EXPECT_EQ(Watch.Device(1).Mac, "00:00:00:00:00:03");
    EXPECT_TRUE(Map.Points().empty());

    // Filled: caught, or both a MAC and a frequency.
    Watch.UpdateWatchList(1, "00:00:00:00:00:03", "", "", "2412", "", "", "", "", "");
    Watch.HideAllFilledDevices();
    EXPECT_FALSE(Watch.Device(0).Hidden);
    EXPECT_TRUE(Watch.Device(1).Hidden);
    EXPECT_EQ(Watch.HiddenCount(), 1);
}

TEST_F(WatchDeviceListTest, WatchListFileRoundTrip)
{
    Watch.AddWatchToList(Wanted(kWantedMac1, "síť", 5500));
    TWatchRlanDevice withPoint = Wanted("");
    withPoint.SSID = "only ssid";
    withPoint.StrLat = "50.1";
    withPoint.StrLon = "-14.2";
    withPoint.Poznamka = "poznámka";
    Watch.AddWatchToList(withPoint);
    Cycle({ Line("1", "A", kWantedMac1, "síť", -66, "5500") }, kStart, Fix());

    // Saving writes watchlist.dat into the folder with a UTF-8 byte order mark and CRLF line ends.
    Watch.SaveWatchList();
    const QByteArray bytes = Folder.readFile("watchlist.dat");
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // Fields are separated by "||"; an uncaught entry writes -9999999 as its level and leaves its
    // catch fields empty.
    EXPECT_TRUE(bytes.contains(("||only ssid||||-1||" + QString::fromUtf8("poznámka") + "||-9999999||50.1||-14.2||||||||\r\n").toUtf8()));
    // A catch position is written as the hemisphere letter followed by six decimals, with no space
    // between them.
    EXPECT_TRUE(bytes.contains("||N50.500000||E14.250000||\r\n"));

    // A fresh list loaded from the file gives back each entry and places the one map point.
    WatchDeviceList loaded(Settings);
    WatchMapObjectList loadedMap;
    loaded.SetMapObjects(&loadedMap);
    loaded.LoadWatchList();
    ASSERT_EQ(loaded.Count(), 2);
    for (int i = 0; i < 2; ++i)
        ExpectSameEntry(loaded.Device(i), Watch.Device(i));
    EXPECT_EQ(loadedMap.Points().size(), 1u);

    // Loaded before the map exists, as at start-up: attaching the map places the points.
    WatchDeviceList early(Settings);
    early.LoadWatchList();
    WatchMapObjectList lateMap;
    early.SetMapObjects(&lateMap);
    ASSERT_EQ(lateMap.Points().size(), 1u);
    EXPECT_DOUBLE_EQ(lateMap.Points()[0].Latitude, 50.1);

    // A broken line is logged and skipped; the rest loads.
    Folder.writeFile("watchlist.dat", "\xEF\xBB\xBF" "broken line\r\n" + WatchListDatLine(Wanted(kWantedMac2)).toUtf8());
    loaded.LoadWatchList();
    ASSERT_EQ(loaded.Count(), 1);
    EXPECT_EQ(loaded.Device(0).Mac, kWantedMac2);
    EXPECT_TRUE(ErrorLog().contains("broken line"));

    // Saving an empty list removes the file rather than writing an empty one.
    Watch.EmptyWatchList();
    Watch.SaveWatchList();
    EXPECT_FALSE(QFile::exists(Folder.filePath("watchlist.dat")));
}

TEST_F(WatchDeviceListTest, CsvRoundTrip)
{
    Watch.AddWatchToList(Wanted(kWantedMac1, "a", 5500));
    TWatchRlanDevice withPoint = Wanted(kWantedMac2);
    withPoint.StrLat = "50.1";
    withPoint.StrLon = "14.2";
    Watch.AddWatchToList(withPoint);
    Cycle({ Line("1", "A", kWantedMac1, "a", -66, "5500") }, kStart, Fix());
    const QString path = Folder.filePath("export.csv");
    // The CSV starts with a byte order mark and a fixed header, then holds one record per CRLF
    // line with a semicolon after each field.
    ASSERT_TRUE(Watch.SaveWatchListCsv(path));
    const QByteArray bytes = Folder.readFile("export.csv");
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "mac;ssid;radioname;zemepisna sirka;zemmepisna delka;frekvence;poznamka;"
                                 "datum a cas zachyceni;uroven;zemepisna sirka pri zachyceni;"
                                 "zmepisna delka pri zachyceni;\r\n"));
    // In the CSV the catch position has a space after the letter, unlike in watchlist.dat.
    EXPECT_TRUE(bytes.contains(";-66;N 50.500000;E 14.250000;\r\n"));
    EXPECT_TRUE(bytes.contains((kWantedMac2 + ";;;50.1;14.2;-1;;;;;;\r\n").toUtf8()));

    WatchMapObjectList otherMap;
    WatchDeviceList imported(Settings);
    imported.SetMapObjects(&otherMap);
    // Importing replaces what the list held.
    imported.AddWatchToList(Wanted("00:00:00:00:00:09")); // emptied by the import
    imported.LoadWatchListCsv(path);
    ASSERT_EQ(imported.Count(), 2);
    for (int i = 0; i < 2; ++i)
        ExpectSameEntry(imported.Device(i), Watch.Device(i));
    EXPECT_EQ(otherMap.Points().size(), 1u);
}

TEST_F(WatchDeviceListTest, CsvImportLogsTheLinesItRefuses)
{
    const QString path = Folder.filePath("hand-made.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" + WatchListCsvHeader().toUtf8() + "\r\n");
    // Of these lines only the first and third are taken. A MAC written with dashes and a line
    // without a MAC are refused and logged. The header and the empty line are skipped without a
    // log entry, which gives exactly two log lines.
    file.write((kWantedMac1 + ";a;b;;;5500;;;;;;\r\n").toUtf8());
    file.write("00-0C-42-11-22-33;a;b;;;-1;;;;;;\r\n");
    file.write((kWantedMac2 + ";a;b;;;-1;;;;;;\r\n").toUtf8());
    file.write("zarizeni bez MAC;c;\r\n\r\n");
    file.close();

    Watch.LoadWatchListCsv(path);
    ASSERT_EQ(Watch.Count(), 2);
    EXPECT_EQ(Watch.Device(1).Mac, kWantedMac2);
    const QString log = ErrorLog();
    EXPECT_TRUE(log.contains(QString::fromUtf8("Chyba při načítání WatchListu! -> 00-0C-42-11-22-33;a;b;;;-1;;;;;;"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QString::fromUtf8("Chyba při načítání WatchListu! -> zarizeni bez MAC;c;"))) << log.toStdString();
    EXPECT_FALSE(log.contains("-> mac;")) << log.toStdString();
    EXPECT_EQ(log.count(QString::fromUtf8("Chyba při načítání WatchListu!")), 2) << log.toStdString();
}

// Texts with the files' delimiters, quotes, backslashes and Czech letters
// come back from both files as they were, the fields after them in place.
TEST_F(WatchDeviceListTest, AwkwardTextsComeBackFromBothFiles)
{
    // Each text goes into the SSID, radio name and note, and also into the MAC of a second entry,
    // so entries alternate between a real MAC and the text used as MAC.
    const QStringList texts
        = { ";", "a;b;", "||", "x||y", "a|", "|a", "|||", "\"", "\"quoted\"", "say \"hi\"; bye", "C:\\data\\",
              "\\p", "\\\\", "\\||", QString::fromUtf8("Žluťoučký kůň; úpěl"), " padded ", "" };
    for (const QString& text : texts) {
        TWatchRlanDevice device = Wanted(kWantedMac1, text, 5180);
        device.Radioname = text + "r";
        device.Poznamka = "n" + text;
        device.StrLat = "50.1";
        device.StrLon = "14.4";
        device.Catched = true;
        device.ChatchTime = kStart;
        device.Level = -64;
        device.CatchLatChar = "N";
        device.CatchLatCoord = 50.5;
        device.CatchLonChar = "E";
        device.CatchLonCoord = 14.25;
        Watch.AddWatchToList(device);
        device.Mac = text; // watchlist.dat keeps any MAC text
        Watch.AddWatchToList(device);
    }
    Watch.SaveWatchList();
    WatchDeviceList loaded(Settings);
    loaded.LoadWatchList();
    ASSERT_EQ(loaded.Count(), Watch.Count());
    for (int i = 0; i < Watch.Count(); ++i) {
        SCOPED_TRACE(
            "watchlist.dat: " + Watch.Device(i).Mac.toStdString() + " " + Watch.Device(i).SSID.toStdString());
        ExpectSameEntry(loaded.Device(i), Watch.Device(i));
    }
    // A clean round trip writes no error_data.log.
    EXPECT_FALSE(QFile::exists(Folder.filePath("error_data.log"))) << ErrorLog().toStdString();

    // The CSV takes only the entries with a MAC.
    const QString path = Folder.filePath("export.csv");
    // Entries whose MAC is not a MAC stay out of the CSV, so imported entry i matches entry 2*i of
    // the list.
    ASSERT_TRUE(Watch.SaveWatchListCsv(path));
    WatchDeviceList imported(Settings);
    imported.LoadWatchListCsv(path);
    ASSERT_EQ(imported.Count(), static_cast<int>(texts.size()));
    for (int i = 0; i < imported.Count(); ++i) {
        SCOPED_TRACE("CSV: " + texts[i].toStdString());
        ExpectSameEntry(imported.Device(i), Watch.Device(2 * i));
    }
}

// Lines written before texts were escaped or quoted read as they always did:
// backslashes and quotes are plain characters there.
TEST_F(WatchDeviceListTest, OlderFilesReadAsBefore)
{
    // A quote opening the SSID, a trailing backslash in the radio name and the backslashes in the
    // note are kept as written.
    Folder.writeFile("watchlist.dat",
        "\xEF\xBB\xBF"
            + (kWantedMac1 + "||\"obec\"||C:\\data\\||5180||a \\p b \\\\ c \"||-64||50.1||14.4||||||||\r\n")
                  .toUtf8());
    Watch.LoadWatchList();
    ASSERT_EQ(Watch.Count(), 1);
    EXPECT_EQ(Watch.Device(0).SSID, "\"obec\"");
    EXPECT_EQ(Watch.Device(0).Radioname, "C:\\data\\");
    EXPECT_EQ(Watch.Device(0).Freq, 5180);
    EXPECT_EQ(Watch.Device(0).Poznamka, "a \\p b \\\\ c \"");
    EXPECT_EQ(Watch.Device(0).StrLon, "14.4");

    const QString path = Folder.filePath("old.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBF" + WatchListCsvHeader().toUtf8() + "\r\n");
    // In this CSV line the quote before radio never closes, yet the semicolons after it still
    // split the fields.
    file.write((kWantedMac1 + ";\"Pepa\" net;\"radio;50.1;14.4;5180;C:\\x\\;;;;;\r\n").toUtf8());
    file.close();
    Watch.LoadWatchListCsv(path);
    ASSERT_EQ(Watch.Count(), 1);
    EXPECT_EQ(Watch.Device(0).SSID, "\"Pepa\" net");
    EXPECT_EQ(Watch.Device(0).Radioname, "\"radio");
    EXPECT_EQ(Watch.Device(0).StrLat, "50.1");
    EXPECT_EQ(Watch.Device(0).Freq, 5180);
    EXPECT_EQ(Watch.Device(0).Poznamka, "C:\\x\\");
}

TEST(WatchListFiles, CatchPositionNeedsBothCoordinates)
{
    // The catch latitude "Nxx" has no number, so neither catch coordinate is kept even though
    // E14.5 is valid; the entry stays caught with its level.
    const QString line = "00:0C:42:11:22:33||||||-1||||-50||||||" + SystemDateTimeText(kStart) + "||Nxx||E14.5||";
    const std::optional<TWatchRlanDevice> device = ParseWatchListDatLine(line);
    ASSERT_TRUE(device.has_value());
    EXPECT_TRUE(device->Catched);
    EXPECT_EQ(device->Level, -50);
    EXPECT_EQ(device->CatchLatChar, "?");
    EXPECT_EQ(device->CatchLonChar, "?");
    EXPECT_EQ(device->CatchLonCoord, kNoCoordinate);
    // A line with too few fields and a CSV header line both give no entry.
    EXPECT_FALSE(ParseWatchListDatLine("00:0C:42:11:22:33||a||b||").has_value());
    EXPECT_FALSE(ParseWatchListCsvLine("mac;ssid;radioname;a;b;c;d;e;f;g;h;").has_value());
}
