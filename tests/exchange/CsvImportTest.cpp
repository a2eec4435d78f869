/*
 * Tests importing CSV scan files into the local database. SetUp connects, and Import runs
 * TCsvImport on a file in the program folder with a progress object from FakeDbUi. Column commits
 * and reads one column, and DataVersion reads DB_IMPORT_VERZE through it. The tests cover the
 * fixed scanner layout and the owner layout in both encodings, Wigle files of several versions and
 * headers, and files that are foreign, broken, empty or missing. They check that nothing is left
 * in the staging tables for the next file.
 */
#include "../database/FakeDbUi.h"
#include "ScopedTimeZone.h"
#include "TestProgramFolder.h"

#include "core/Cp1250.h"
#include "core/SystemDateTime.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"
#include "database/fb/FbStatement.h"
#include "exchange/TCsvImport.h"
#include "settings/TNastaveni.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

class CsvImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings.Load();
        ASSERT_TRUE(connection.ConnectToDatabase(false));
    }

    // The scanner layout is the default. Wigle files must be asked for with TScanFileKind::Wigle.
    TCsvImportResult Import(const QString& relative, TScanFileKind kind = TScanFileKind::Scanner)
    {
        const auto progress = ui.BeginWork(QString::fromUtf8("Ukládání dat..."));
        return TCsvImport(connection, store, kind).ImportMeasuredData(home.filePath(relative), *progress);
    }

    QStringList Column(const QString& sql)
    {
        CommitWork(&connection.ibtrHlavni, true);
        QStringList values;
        TFbStatement query(connection.ibtrHlavni, sql);
        query.Execute();
        while (query.Fetch())
            values << query.Value(0).toString();
        return values;
    }

    // Returns 0 when the row is missing, since value(0) of an empty list is empty text.
    int DataVersion() { return Column("SELECT hodnota FROM db_information WHERE nazev='DB_IMPORT_VERZE'").value(0).toInt(); }

    TestProgramFolder home;
    TNastaveni settings;
    FakeDbUi ui;
    TDbConnection connection { settings, ui };
    TMeasurementStore store { connection };
};

const QString kDay = QStringLiteral("2.5.2024");

// A fixed-layout line 50 m apart per step along the route.
QString FixedLine(const QString& mac, const QString& ssid, int level, int step)
{
    // Date and time are in the system's format. Each step adds 10 s and 0.00045° of latitude, with
    // a comma as the decimal mark. Step 2 gives 10:00:20 and latitude 50,000900.
    const QString date = SystemDateText(QDate(2024, 5, 2));
    const QString time = SystemTimeText(QTime(10, 0).addSecs(step * 10));
    return QStringLiteral("%1;%2;%3;%4;x;PR;%5;%6;x;5180;%7;-100;%8;rádio")
        .arg(date, time, QString::number(14.4, 'f', 6).replace('.', ','),
            QString::number(50 + step * 0.00045, 'f', 6).replace('.', ','), mac, ssid)
        .arg(level)
        .arg(level + 100);
}

} // namespace

TEST_F(CsvImport, BothLayoutsAndEncodingsBecomeMeasurements)
{
    QStringList fixed = { "DATE;TIME;LONGITUDE;LATITUDE;X;ATTR;MAC;SSID;X;FREQ;LEVEL;NOISE;SNR;NAME" };
    for (int step = 0; step < 4; ++step) {
        // The quoted SSID hides a semicolon inside the field. Levels rise from -70 to -67, and the
        // last one, -67, becomes last_level.
        fixed << FixedLine("00:0C:42:1A:2B:01", QString::fromUtf8("\"obec;Příbram\""), -70 + step, step);
        // A MAC with dashes, and an SSID equal to a word from the trailer lines.
        fixed << FixedLine("00-0C-42-1A-2B-02", "Complete", -80, step);
        // A MAC with no separators and an empty SSID. All three forms are stored with colons.
        fixed << FixedLine("000C421A2B03", "", -75, step);
    }
    // The trailer lines and the empty line must not count. Three devices over four steps give 12
    // device lines.
    fixed << "Scanned 3 devices" << "Scan Complete" << "";
    // This file is written in CP1250.
    home.writeFile("jizda.csv", ToCp1250(fixed.join("\r\n")));
    // The owner layout in UTF-8 with an upper-case extension. Coordinates may carry E/N suffixes,
    // and the dotted MAC on the third line counts as one bad line.
    home.writeFile("vlastnik.CSV",
        QString::fromUtf8("MAC;SSID;FREQ;LONGITUDE;LATITUDE;OWNER\n"
                          "4C:5E:0C:80:00:11;firma;5500;14.5;50.2;\n"
                          "4C-5E-0C-80-00-12;firma 2;5500;14.5E;50.2N;Novák a syn\n"
                          "0011.22AA.BBCC;vadná;5500;14.5;50.2;Jiný\n")
            .toUtf8());
    const int before = DataVersion();

    const TCsvImportResult first = Import("jizda.csv");
    const int afterFirst = DataVersion();
    ASSERT_EQ(first.Outcome, TCsvImportResult::TOutcome::Imported) << first.Error.toStdString();
    EXPECT_EQ(first.NewDevices, 3);
    EXPECT_EQ(first.DeviceLines, 12);
    const TCsvImportResult second = Import("vlastnik.CSV");
    ASSERT_EQ(second.Outcome, TCsvImportResult::TOutcome::Imported) << second.Error.toStdString();
    EXPECT_EQ(second.NewDevices, 2);
    EXPECT_EQ(second.BadMacLines, 1);

    // The scanner file's measurement takes its date from the data. The owner file has no times, so
    // its measurement takes today's date.
    EXPECT_EQ(Column("SELECT nazev || '|' || datum FROM mereni ORDER BY id"),
        QStringList({ "jizda.csv|2024-05-02", "vlastnik.CSV|" + QDate::currentDate().toString(Qt::ISODate) }));
    EXPECT_EQ(Column("SELECT s.mac FROM seznam s JOIN mereni m ON m.id = s.mereni_id WHERE m.nazev = 'jizda.csv' ORDER BY s.mac"),
        QStringList({ "00:0C:42:1A:2B:01", "00:0C:42:1A:2B:02", "00:0C:42:1A:2B:03" }));
    EXPECT_EQ(Column("SELECT last_ssid FROM seznam WHERE mac = '00:0C:42:1A:2B:01'"),
        QStringList { QString::fromUtf8("obec;Příbram") });
    EXPECT_EQ(Column("SELECT last_level FROM seznam WHERE mac = '00:0C:42:1A:2B:01'"), QStringList { "-67" });
    EXPECT_EQ(Column("SELECT last_ssid FROM seznam WHERE mac = '00:0C:42:1A:2B:02'"), QStringList { "Complete" });
    // Four places 50 m apart: four thinned observations each.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM zaznamy z JOIN seznam s ON s.id = z.mac_id WHERE s.mac = '00:0C:42:1A:2B:01'"),
        QStringList { "4" });
    // The OWNER column becomes an operator tied to the device.
    EXPECT_EQ(Column("SELECT p.name FROM provozovatel p JOIN seznam s ON s.provozovatel_id = p.id "
                     "WHERE s.mac = '4C:5E:0C:80:00:11'"),
        QStringList { QString::fromUtf8("Novák a syn") });
    // The staging table is empty after an import.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tmp_seznam"), QStringList { "0" });
    EXPECT_GT(afterFirst, before);
    // The first import raises the version, and the second raises it by exactly one.
    EXPECT_EQ(DataVersion(), afterFirst + 1);
    EXPECT_TRUE(TCsvImport::AllImported({ first, second }));
}

TEST_F(CsvImport, AForeignOrBrokenFileLeavesNothingForTheNextFile)
{
    // The first line fits the scanner layout, but the second is another file's header, so the
    // whole file is refused.
    home.writeFile("cizi.csv", QByteArray("2.5.2024;10:00;14;50;x;B;00:0C:42:00:00:01;a;x;5180;-60;-100;40;r\r\n"
                                          "Time (Date + Time);MAC;SSID\r\n"));
    home.writeFile("dobry.csv", QByteArray("2.5.2024;10:00;14;50;x;B;00:0C:42:00:00:09;b;x;5180;-60;-100;40;r\r\n"));
    home.writeFile("jiny.txt", QByteArray("2.5.2024;10:00;14;50;x;B;00:0C:42:00:00:08;b;x;5180;-60;-100;40;r\r\n"));
    home.writeFile("prazdny.csv", QByteArray());

    const TCsvImportResult foreign = Import("cizi.csv");
    EXPECT_EQ(foreign.Outcome, TCsvImportResult::TOutcome::ForeignLayout);
    EXPECT_TRUE(foreign.Error.contains(QString::fromUtf8("Soubor \"cizi.csv\" má neplatný formát, nebude importován.")));
    // Neither staging table keeps rows from the refused file, and the refusal is logged in
    // error_data.log.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tmp_seznam"), QStringList { "0" });
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tmp_zaznamy"), QStringList { "0" });
    EXPECT_TRUE(QString::fromUtf8(home.readFile("error_data.log")).contains("cizi.csv"));

    ASSERT_EQ(Import("dobry.csv").Outcome, TCsvImportResult::TOutcome::Imported);
    // The next good file stores only its own MAC.
    EXPECT_EQ(Column("SELECT mac FROM seznam"), QStringList { "00:0C:42:00:00:09" }) << "no leftovers of cizi.csv";

    // A .txt file is NotCsv, a missing file is Missing, and an empty file is Imported with no
    // measurement.
    const QList<TCsvImportResult> others = { Import("jiny.txt"), Import("chybi.csv"), Import("prazdny.csv") };
    EXPECT_EQ(others[0].Outcome, TCsvImportResult::TOutcome::NotCsv);
    EXPECT_EQ(others[1].Outcome, TCsvImportResult::TOutcome::Missing);
    EXPECT_EQ(others[2].Outcome, TCsvImportResult::TOutcome::Imported);
    EXPECT_EQ(others[2].MeasurementId, -1) << "an empty file makes no measurement";
    EXPECT_EQ(Column("SELECT COUNT(*) FROM mereni"), QStringList { "1" });

    // The summary has one line per failed file, with its reason.
    const QString summary = TCsvImport::SummaryText({ foreign, others[0], others[1] });
    EXPECT_TRUE(summary.contains(QString::fromUtf8("\"cizi.csv\": nebyl importován")));
    EXPECT_TRUE(summary.contains(QString::fromUtf8("\"jiny.txt\": není soubor CSV")));
    EXPECT_TRUE(summary.contains(QString::fromUtf8("Soubor s daty neexistuje !")));
}

TEST_F(CsvImport, WigleFilesOfBothVersionsBecomeMeasurementsWithOtherRadiosCounted)
{
    // 1.4: no frequency column, the channel gives it.
    home.writeFile("wigle14.csv",
        QByteArray(
            "WigleWifi-1.4,appRelease=2.26,model=Pixel,release=11,device=a,display=b,board=c,brand=d\n"
            "MAC,SSID,AuthMode,FirstSeen,Channel,RSSI,CurrentLatitude,CurrentLongitude,AltitudeMeters,"
            "AccuracyMeters,Type\n"
            "00:0c:42:00:00:01,Kavarna,[WPA2-PSK-CCMP][ESS],2024-05-01 10:00:05,6,-67,50.25,14.5,230,5,WIFI\n"
            "00:0c:42:00:00:02,,[ESS],2024-05-01 10:00:09,36,-80,50.26,14.51,230,5,WIFI\n"));
    // 1.6 with Bluetooth and cell lines, an SSID that needs quoting and a line without a position.
    home.writeFile("wigle16.csv",
        QString::fromUtf8(
            "WigleWifi-1.6,appRelease=1.0,model=x,release=1,device=x,display=x,board=x,brand=x,star=Sol,body="
            "3,subBody=0\r\n"
            "MAC,SSID,AuthMode,FirstSeen,Channel,Frequency,RSSI,CurrentLatitude,CurrentLongitude,"
            "AltitudeMeters,"
            "AccuracyMeters,RCOIs,MfgrId,Type\r\n"
            "AA:BB:CC:00:00:01,\"Obec, \"\"Příbram\"\"\r\nnávrší\",[WPA2],2024-05-02 "
            "11:00:00,1,5955,-55,-33.9,-3.7,0,5,,,WIFI\r\n"
            "11:22:33:44:55:66,Sluchátka,Misc [LE],2024-05-02 11:00:01,0,7936,-70,-33.9,-3.7,0,5,,,BLE\r\n"
            "310260_42_1234,T-Mobile,GSM;us,2024-05-02 11:00:02,1,0,-90,-33.9,-3.7,0,5,,,GSM\r\n"
            "AA:BB:CC:00:00:02,Bez polohy,[ESS],2024-05-02 11:00:03,1,2412,-60,,,0,5,,,WIFI\r\n")
            .toUtf8());

    // Without a frequency column the channel gives it: channel 6 is stored as 2437 and channel 36
    // as 5180.
    const TCsvImportResult v14 = Import("wigle14.csv", TScanFileKind::Wigle);
    ASSERT_EQ(v14.Outcome, TCsvImportResult::TOutcome::Imported) << v14.Error.toStdString();
    EXPECT_EQ(v14.NewDevices, 2);
    // Of the four lines, one WIFI line is stored. The Bluetooth and cell lines count as other
    // radios, and the WIFI line without a position counts as bad.
    const TCsvImportResult v16 = Import("wigle16.csv", TScanFileKind::Wigle);
    ASSERT_EQ(v16.Outcome, TCsvImportResult::TOutcome::Imported) << v16.Error.toStdString();
    EXPECT_EQ(v16.DeviceLines, 1);
    EXPECT_EQ(v16.OtherTypeLines, 2);
    EXPECT_EQ(v16.BadLines, 1);
    EXPECT_TRUE(TCsvImport::SummaryText({ v16 }).contains(
        QString::fromUtf8("Vynecháno řádků jiných rádií než WIFI: 2.")));
    EXPECT_TRUE(
        TCsvImport::SummaryText({ v16 }).contains(QString::fromUtf8("nečitelnou polohou nebo časem: 1.")));

    // Each measurement takes its date from FirstSeen.
    EXPECT_EQ(Column("SELECT nazev || '|' || datum FROM mereni ORDER BY id"),
        QStringList({ "wigle14.csv|2024-05-01", "wigle16.csv|2024-05-02" }));
    // Negative coordinates are stored as positive with S or W: -33.9 becomes 33.900000S and -3.7
    // becomes 3.700000W. The quoted SSID keeps its comma, its doubled quotes as single quotes, and
    // its line break.
    EXPECT_EQ(
        Column(
            "SELECT s.mac || '|' || z.freq || '|' || z.z_level || '|' || z.z_lat || z.z_lat_char || '|' || "
            "z.z_long || z.z_long_char || '|' || z.z_date || ' ' || z.z_time FROM zaznamy z "
            "JOIN seznam s ON s.id = z.mac_id ORDER BY s.mac"),
        QStringList({ "00:0C:42:00:00:01|2437|-67|50.250000N|14.500000E|2024-05-01 10:00:05.0000",
            "00:0C:42:00:00:02|5180|-80|50.260000N|14.510000E|2024-05-01 10:00:09.0000",
            "AA:BB:CC:00:00:01|5955|-55|33.900000S|3.700000W|2024-05-02 11:00:00.0000" }));
    EXPECT_EQ(Column("SELECT last_ssid FROM seznam WHERE mac = 'AA:BB:CC:00:00:01'"),
        QStringList { QString::fromUtf8("Obec, \"Příbram\"\r\nnávrší") });
}

TEST_F(CsvImport, WigleFilesOfOtherHeadersTakeTheirUtcTimesToLocalTime)
{
    // Stored times are local: in Prague FirstSeen (UTC) moves by one hour in
    // winter and two in summer, the spring change falling between the first two.
    const TScopedTimeZone prague("Europe/Prague");
    // A microcontroller wardriver heads the position "Latitude"/"Longitude".
    home.writeFile("esp32.csv", ReadFixture("exchange/wigle_latitude_longitude.csv"));
    // The 1.4 names in another order, without the format line, with ISO times.
    home.writeFile("preskupeny.csv", ReadFixture("exchange/wigle_reordered.csv"));
    // Both fixture files must import two device lines each.
    for (const char* name : { "esp32.csv", "preskupeny.csv" }) {
        const TCsvImportResult result = Import(QString::fromLatin1(name), TScanFileKind::Wigle);
        ASSERT_EQ(result.Outcome, TCsvImportResult::TOutcome::Imported) << name << ": " << result.Error.toStdString();
        EXPECT_EQ(result.DeviceLines, 2) << name;
    }
    // Each FirstSeen time is moved from UTC to Prague's local time, one hour in winter and two in
    // summer, so the two rows around the spring change differ by the change itself.
    EXPECT_EQ(
        Column("SELECT s.mac || '|' || s.last_ssid || '|' || z.freq || '|' || z.z_level || '|' || z.z_lat || "
               "z.z_lat_char || '|' || z.z_long || z.z_long_char || '|' || z.z_date || ' ' || z.z_time "
               "FROM zaznamy z JOIN seznam s ON s.id = z.mac_id ORDER BY s.mac"),
        QStringList({ "0A:1B:2C:3D:4E:5F|Hospoda|2437|-61|50.087451N|14.420671E|2026-03-29 01:30:17.0000",
            "0A:1B:2C:3D:4E:60|Knihovna|5180|-72|50.088100N|14.421900E|2026-03-29 03:30:42.0000",
            QString::fromUtf8(
                "0A:1B:2C:3D:4E:61|Nádraží|2462|-55|50.090000N|14.430000E|2026-10-25 12:00:00.0000"),
            QString::fromUtf8(
                "0A:1B:2C:3D:4E:62|Pošta|2412|-58|50.100000N|14.440000E|2026-10-25 12:30:00.0000") }));
}

TEST_F(CsvImport, AFileThatIsNoWigleFileLeavesNothing)
{
    // A scanner-layout line imported as a Wigle file does not fit that layout.
    home.writeFile(
        "skener.csv", QByteArray("2.5.2024;10:00;14;50;x;B;00:0C:42:00:00:01;a;x;5180;-60;-100;40;r\r\n"));
    // A Wigle format line with no column header line is refused too.
    home.writeFile("bez_hlavicky.csv",
        QByteArray("WigleWifi-1.6,appRelease=1\r\n"
                   "00:0C:42:00:00:01,a,,2024-05-02 11:00:00,1,2412,-60,50,14,0,5,,,WIFI\r\n"));
    for (const char* name : { "skener.csv", "bez_hlavicky.csv" }) {
        const TCsvImportResult result = Import(QString::fromLatin1(name), TScanFileKind::Wigle);
        EXPECT_EQ(result.Outcome, TCsvImportResult::TOutcome::ForeignLayout) << name;
    }
    // Neither refusal leaves a measurement, a device or a staging row.
    EXPECT_EQ(Column("SELECT COUNT(*) FROM mereni"), QStringList { "0" });
    EXPECT_EQ(Column("SELECT COUNT(*) FROM seznam"), QStringList { "0" });
    EXPECT_EQ(Column("SELECT COUNT(*) FROM tmp_seznam"), QStringList { "0" });
}
