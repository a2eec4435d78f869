/*
 * Tests TNastaveni, the program settings. It covers the values a new object holds, the defaults
 * Load fills in when no settings file exists, and reading a Windows-1250 file and saving it back
 * as UTF-8 with owner-only access. It also covers a full save and reload, keeping unknown keys
 * while leaving runtime fields out, a save that fails, device profile files and the two script
 * files. The settings object is given no folder, yet every file it reads or writes is inside the
 * TestProgramFolder each test creates first.
 */
#include "settings/TNastaveni.h"

#include "profiles/BandLists.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <TestProgramFolder.h>
#include <gtest/gtest.h>

namespace {
// Access bits for owner, group and others (the "user" bits only mirror them).
QFileDevice::Permissions AccessOf(const QString& path)
{
    return QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
}

const auto kOwnerOnly = QFile::ReadOwner | QFile::WriteOwner;

// Decodes the whole buffer with a UTF-8 decoder; any invalid byte sequence sets hasError.
bool IsUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    decoder.decode(bytes);
    return !decoder.hasError();
}
}

TEST(TNastaveni, InitGivesTheEmptyStateAndAFirstStartTheDefaults)
{
    TestProgramFolder folder;
    TNastaveni settings;
    // Before Load, several fields hold values that differ from the first-start defaults, for
    // example FFFFFF colours, -1 counts and AzimutZKompasu off, so the two sets of checks are told
    // apart.
    EXPECT_EQ(settings.ScanOnlineTextColorHex, "FFFFFF");
    EXPECT_EQ(settings.MapDrawColorHex, "FFFFFF");
    EXPECT_EQ(settings.MapDrawAzimut, "90");
    EXPECT_EQ(settings.ScanResetCount, -1);
    EXPECT_EQ(settings.MeasCounter, -1);
    EXPECT_FALSE(settings.AzimutZKompasu);
    EXPECT_EQ(settings.RotatorJob, rjUnknown);
    EXPECT_EQ(settings.GPSSetupStr, "");

    // With no settings file, Load creates the devices folder and fills in defaults, but writes no
    // nastaveni.ini.
    settings.Load();
    EXPECT_TRUE(QFileInfo(folder.filePath("devices")).isDir());
    EXPECT_FALSE(QFile::exists(folder.filePath("nastaveni.ini")));
    EXPECT_TRUE(settings.MikrotikList.isEmpty());
    EXPECT_EQ(settings.GPSSetupStr, "com9;4800;8;1;N - žádná;0;");
    EXPECT_EQ(settings.RotatorSetupStr, "com1;9600;8;1;N - žádná;1;");
    EXPECT_EQ(settings.CompasSetupStr, "com8;4800;8;1;N - žádná;0;");
    // The default band combo splits into 15 items.
    EXPECT_EQ(SplitListItems(settings.MikrotikBandCombo).size(), 15);
    EXPECT_EQ(SplitListItems(settings.MikrotikFreqCombo).first(), "default         celé pásmo");
    EXPECT_EQ(settings.ChovaniProgramu, "500;1;1;");
    EXPECT_TRUE(settings.GoogleTraceColor.startsWith("ff98ffff;d300e6ff;"));
    EXPECT_EQ(settings.ScanOnlineTextColorHex, "0000FF");
    EXPECT_EQ(settings.ScanOfflineTextColorHex, "FF0000");
    EXPECT_EQ(settings.ScanOnlineTableColorHex, "A6CAF0");
    EXPECT_EQ(settings.ScanOnlineClientColorHex, "FF00FF");
    EXPECT_EQ(settings.MapPointColorHex, "0000FF");
    EXPECT_EQ(settings.MapDrawColorHex, "FF0000");
    EXPECT_EQ(settings.ScanlistHideDelay, 5);
    EXPECT_EQ(settings.MinWatchInterval, 1);
    EXPECT_EQ(settings.ScanResetCount, 17);
    EXPECT_EQ(settings.MapPointSize, 10);
    // Some defaults are -1 on purpose: MapCacheDayTimeout here, and the splitter positions further
    // down.
    EXPECT_EQ(settings.MapCacheDayTimeout, -1);
    EXPECT_EQ(settings.MapPointCacheRange, 500);
    EXPECT_TRUE(settings.WatchListAutoHide);
    EXPECT_TRUE(settings.ScanListAddToTop);
    EXPECT_TRUE(settings.AzimutZKompasu);
    EXPECT_TRUE(settings.ShowDecimalCoordinates);
    EXPECT_TRUE(settings.ShowMacRecordCount);
    EXPECT_TRUE(settings.MapShowGps && settings.MapShowPointCaption && settings.MapMergePoints);
    EXPECT_TRUE(settings.ShowMapDrawings);
    EXPECT_FALSE(settings.ShowPoiPoints || settings.UseParsingScripts || settings.PlayWatchInfo
                 || settings.DisableMikrotikAutoRestart || settings.Proxy.UseProxy);
    EXPECT_EQ(settings.ProhListStr, "indoor,radar,nadpásmo,podpásmo,mimo pásmo,");
    EXPECT_TRUE(settings.OsmMapUrl.endsWith("/[zoom]/[x]/[y].png"));
    EXPECT_EQ(settings.DbConnectionKind, dckLocal);
    EXPECT_EQ(settings.DbUser, "SYSDBA");
    EXPECT_EQ(settings.DbPassword, "lockerbox");
    EXPECT_EQ(settings.WindowBounds, TWindowBounds());
    EXPECT_EQ(settings.SpliterWatchlist, -1);
    EXPECT_EQ(settings.SpliterMeaslist, -1);
    // The hint text follows AzimutZKompasu: on names only the compass, and off, as in the next
    // test, names the compass and the rotator.
    EXPECT_EQ(settings.AzimuthHintText(), "Azimut podle KOMPASU");
}

TEST(TNastaveni, AWindows1250FileIsReadAndRewrittenAsUtf8)
{
    TestProgramFolder folder;
    // The fixture is Windows-1250 text, so the Czech values below also show that it was decoded
    // correctly.
    folder.writeFile("nastaveni.ini", ReadFixture("settings/nastaveni-cp1250.ini"));
    TNastaveni settings;
    settings.Load();
    EXPECT_EQ(settings.GPSSetupStr, "/dev/ttyUSB0;4800;8;1;N - žádná;0;");
    EXPECT_EQ(settings.SelMikDevName, "Střecha Brno");
    EXPECT_EQ(settings.SelFreqRange, "5150-5350,5720-6000 indoor+up");
    // Leading blanks, commas and semicolons inside a value are read back exactly.
    EXPECT_EQ(settings.MapDrawBodNazev, "  Vysílač Žďár, sever; 2");
    EXPECT_EQ(settings.DbPassword, "tajné;heslo,1");
    EXPECT_EQ(settings.ProhListStr, "indoor,radar,nadpásmo,podpásmo,mimo pásmo,rušení,");
    EXPECT_EQ(settings.SelLanguage, "čeština");
    EXPECT_FALSE(settings.AzimutZKompasu);
    EXPECT_EQ(settings.AzimuthHintText(), "Azimut podle KOMPASU a ROTÁTORU");
    // A bound of -1 (or none) stays -1: the window keeps its designed value.
    EXPECT_EQ(settings.WindowBounds, (TWindowBounds { 120, -1, 1024, -1 }));

    // Saving rewrites the file as UTF-8 with LF line ends and owner-only access, even though it
    // was read as Windows-1250.
    ASSERT_TRUE(settings.Save());
    const QByteArray saved = folder.readFile("nastaveni.ini");
    EXPECT_TRUE(IsUtf8(saved));
    EXPECT_TRUE(saved.contains(QString("jazyk=čeština\n").toUtf8()));
    EXPECT_TRUE(saved.contains(QString("mapdrawnazev=  Vysílač Žďár, sever; 2\n").toUtf8()));
    EXPECT_EQ(AccessOf(folder.filePath("nastaveni.ini")), kOwnerOnly);

    TNastaveni reloaded;
    reloaded.Load();
    // Comparing the whole objects shows that nothing read from the old encoding is lost when the
    // file is rewritten and read again.
    EXPECT_EQ(reloaded, settings);
}

TEST(TNastaveni, EveryPersistedFieldSurvivesSaveAndLoad)
{
    TestProgramFolder folder;
    TNastaveni settings;
    settings.Load();
    // The leading blank and the semicolons and commas in these values check that list separators
    // inside stored fields survive saving.
    settings.MikrotikList = { TMikDev("device_0.mik", "Věž", "127.0.0.1", "2323", " admin", "p;w,d", "wlan2", "czech republic", true) };
    settings.Proxy = { "10.0.0.1", "3128", "proxy,user", "heslo;1", true };
    settings.SelMikDevName = "Věž";
    settings.SelFreqBand = "5ghz-a/n";
    settings.SelFreqRange = "5640           Radar Skalky";
    settings.GPSSetupStr = "/dev/ttyUSB1;9600;8;1;E - lichá;1;";
    settings.CompasSetupStr = "/dev/ttyUSB2;4800;7;2;O - sudá;2;";
    settings.RotatorSetupStr = "/dev/ttyS0;19200;8;1,5;M - log1;0;";
    settings.MikrotikFreqCombo = "5500 a;5600 b;";
    settings.MikrotikBandCombo = "5ghz;";
    settings.ChovaniProgramu = "1000;30;0;";
    settings.WatchSound = "zvuky/watch.wav";
    settings.FailureSound = "zvuky/fail.wav";
    settings.GoogleTraceColor = "ffff0000;0.5;";
    settings.ProhListStr = "a,b,";
    settings.OsmMapUrl = "http://127.0.0.1/[zoom]/[x]/[y].png";
    settings.MapPointImgPath = "img/bod.png";
    settings.SelLanguage = "English";
    settings.PlayWatchInfo = true;
    settings.PlayFailureInfo = true;
    settings.AllDataToOneMeas = true;
    settings.DbConnectionKind = dckServer;
    settings.DbLocalPath = "/mnt/share/skarvo/";
    settings.DbLocalAutomaticDatabaseBackup = true;
    settings.DbLocalChekMainDbVersionOnStart = true;
    settings.DbLocalChekMainDbVersionOnClose = true;
    settings.DbServerAddress = "127.0.0.1";
    settings.DbServerDatabase = "skarvo";
    settings.DbUser = "inspektor";
    settings.DbPassword = "  mezera na začátku;";
    settings.AzimutZKompasu = false;
    settings.ShowDecimalCoordinates = false;
    settings.SpeedUpDeviceList = true;
    settings.ScanListAddToTop = false;
    settings.HideNonactiveScanListDevices = true;
    settings.ShowMacRecordCount = false;
    settings.DisableMikrotikAutoRestart = true;
    settings.WatchListAutoHide = false;
    settings.MapShowGps = false;
    settings.MapShowPointCaption = false;
    settings.MapMergePoints = false;
    settings.UseExtraScanListColors = true;
    settings.ExtraColorsDef = "FF0000|5500-5700,|radar|alarm.wav|1|0|;";
    settings.UseParsingScripts = true;
    settings.ScanOnlineTextColorHex = "010203";
    settings.ScanOfflineTextColorHex = "040506";
    settings.ScanOnlineTableColorHex = "070809";
    settings.ScanOnlineClientColorHex = "0A0B0C";
    settings.MapPointColorHex = "0D0E0F";
    settings.MapDrawColorHex = "101112";
    settings.MapDrawAzimut = "275";
    settings.MapDrawBodNazev = "bod 1";
    settings.MinWatchInterval = 15;
    settings.ScanResetCount = 40;
    settings.ScanlistHideDelay = 12;
    settings.MapPointSize = 6;
    settings.MapCacheDayTimeout = 30;
    settings.MapPointCacheRange = 800;
    settings.GridWatchListColumnsSize = "120;x;80;";
    settings.GridScanListColumnsSize = "1;";
    settings.GridMeasListColumsSize = "2;";
    settings.GridDeviceListColumnsSize = "3;";
    settings.GridSearchListColumnsSize = "4;";
    settings.GridVyrobceListColumnsSize = "5;";
    settings.SpliterWatchlist = 210;
    settings.SpliterMeaslist = 330;
    settings.ShowPoiPoints = true;
    settings.ShowMapDrawings = false;
    // Every field set above is stored, so a value that is not saved or not loaded shows up as a
    // difference in the comparison.
    settings.WindowBounds = { 10, 20, 800, 600 };
    ASSERT_TRUE(settings.Save());

    TNastaveni reloaded;
    reloaded.Load();
    // When the comparison fails, the saved file is printed to show which key went wrong.
    EXPECT_EQ(reloaded, settings) << folder.readFile("nastaveni.ini").toStdString();
}

TEST(TNastaveni, RuntimeFieldsAndUnknownKeysAreLeftAlone)
{
    TestProgramFolder folder;
    // The file holds a foreign section, a key this code does not use, and a mik key, and all three
    // must still be there after saving.
    folder.writeFile("nastaveni.ini", "[jine]\nklic=hodnota\n[parametry]\nvlastni=1\nmik=A\n");
    TNastaveni settings;
    settings.Load();
    // These fields live only at run time; their marker values must not appear in the saved file,
    // and a reload gives their defaults again.
    settings.MeasCounter = 4242;
    settings.RotatorJob = rjStop;
    settings.GPSThreadExist = true;
    settings.MouseRotatorControl = true;
    settings.WatchListHeight = 4343;
    ASSERT_TRUE(settings.Save());
    const QString text = QString::fromUtf8(folder.readFile("nastaveni.ini"));
    EXPECT_TRUE(text.contains("[jine]\nklic=hodnota\n"));
    EXPECT_TRUE(text.contains("vlastni=1\n"));
    EXPECT_TRUE(text.contains("mik=A\n"));
    EXPECT_FALSE(text.contains("4242"));
    EXPECT_FALSE(text.contains("4343"));

    TNastaveni reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.MeasCounter, -1);
    EXPECT_EQ(reloaded.RotatorJob, rjUnknown);
    EXPECT_FALSE(reloaded.GPSThreadExist);
}

TEST(TNastaveni, AFailedSaveIsReportedAndKeepsNoHalfFile)
{
    TestProgramFolder folder;
    // A folder with the settings file's name makes writing impossible; Save returns false, and the
    // folder is not replaced by a partly written file.
    QDir(folder.path()).mkdir("nastaveni.ini");
    TNastaveni settings;
    settings.Load();
    EXPECT_FALSE(settings.Save());
    EXPECT_TRUE(QFileInfo(folder.filePath("nastaveni.ini")).isDir());
}

TEST(TNastaveni, ProfilesAreLoadedAndSavedWithTheSettings)
{
    TestProgramFolder folder;
    // Only the first profile has a byte-order mark; the lines map in order to the TMikDev values
    // after the file name, and the final "1" or "0" reads as true or false.
    folder.writeFile("devices/device_0.mik", "\xEF\xBB\xBF" "A\r\n127.0.0.1\r\n23\r\nadmin\r\nx\r\nwlan1\r\n\r\n1\r\n");
    folder.writeFile("devices/device_1.mik", "B\r\n127.0.0.2\r\n23\r\nadmin\r\ny\r\nwlan1\r\n\r\n0\r\n");
    TNastaveni settings;
    settings.Load();
    ASSERT_EQ(settings.MikrotikList.size(), 2);
    EXPECT_EQ(settings.MikrotikList[0], TMikDev("device_0.mik", "A", "127.0.0.1", "23", "admin", "x", "wlan1", "", true));

    settings.MikrotikList[0].Pass = "new0";
    settings.MikrotikList[1].Pass = "new1";
    // SaveMikrotikList(1) writes only the profile at index 1, so device_0 still holds its old
    // password "x", and the written file is owner-only.
    settings.SaveMikrotikList(1);
    EXPECT_TRUE(folder.readFile("devices/device_0.mik").contains("\r\nx\r\n"));
    EXPECT_TRUE(folder.readFile("devices/device_1.mik").contains("\r\nnew1\r\n"));
    EXPECT_EQ(AccessOf(folder.filePath("devices/device_1.mik")), kOwnerOnly);

    // Save writes every profile as well, so device_0 now gets its new password too.
    ASSERT_TRUE(settings.Save());
    EXPECT_TRUE(folder.readFile("devices/device_0.mik").contains("\r\nnew0\r\n"));
    TNastaveni reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.MikrotikList, settings.MikrotikList);
}

TEST(TNastaveni, ScriptsAreReadAndWrittenOnlyWhenTheirFileExists)
{
    TestProgramFolder folder;
    TNastaveni settings;
    // With no script file, reading gives empty text, and writing refuses and creates no file.
    EXPECT_EQ(settings.ReadScanScript(), "");
    EXPECT_FALSE(settings.WriteScanScript("begin end."));
    EXPECT_FALSE(QFile::exists(folder.filePath("scripts/scan.pas")));

    folder.writeFile("scripts/scan.pas", "old");
    folder.writeFile("scripts/snooper.pas", "\xEF\xBB\xBF" "snoop ž");
    EXPECT_EQ(settings.ReadSnooperScript(), "snoop ž");
    // Writing drops leading blanks and blank lines and trailing line breaks, and adds a byte-order
    // mark even though the old file had none; reading strips that mark again.
    EXPECT_TRUE(settings.WriteScanScript("  \r\nbegin\r\n  ResultSL.Clear;\r\nend.\r\n\r\n"));
    EXPECT_EQ(folder.readFile("scripts/scan.pas"), "\xEF\xBB\xBF" "begin\r\n  ResultSL.Clear;\r\nend.");
    EXPECT_EQ(settings.ReadScanScript(), "begin\r\n  ResultSL.Clear;\r\nend.");
    EXPECT_TRUE(settings.WriteSnooperScript("čeština"));
    EXPECT_EQ(settings.ReadSnooperScript(), "čeština");
}
