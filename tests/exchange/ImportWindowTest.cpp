#include "TMainWindowFixture.h"
#include "TModalScript.h"

#include "core/Cp1250.h"
#include "core/SystemDateTime.h"
#include "database/DbInfoFile.h"
#include "database/DbbFormat.h"
#include "exchange/widgets/TfCarImport.h"
#include "measurement/ScanDeviceList.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

// Measurements recorded by the program in one installation (the car) reach
// another one (the office) through the Program menu: as a scan file and as
// the car's database, checked afterwards with the engine's own query tool.
namespace {

// Rows of a query run by isql-fb on a database file that no one has open.
QStringList IsqlRows(const QString& database, const QString& select)
{
    QProcess isql;
    isql.start(QStringLiteral("isql-fb"), { "-q", "-user", "SYSDBA", "-password", "lockerbox", database });
    if (!isql.waitForStarted())
        return { "<isql-fb missing>" };
    isql.write(("SET HEADING OFF;\n" + select + ";\n").toUtf8());
    isql.closeWriteChannel();
    isql.waitForFinished(60000);
    QStringList rows;
    for (const QString& line : QString::fromUtf8(isql.readAllStandardOutput()).split(u'\n'))
        if (!line.trimmed().isEmpty())
            rows << line.trimmed();
    return rows;
}

// Acts on the car-import window once it has listed the car's measurements,
// without blocking the window's own work (which runs in nested event loops).
void WhenListed(QWidget* window, std::function<void(TfCarImport*)> action)
{
    auto* dialog = static_cast<TfCarImport*>(window);
    auto* timer = new QTimer(dialog);
    QObject::connect(timer, &QTimer::timeout, dialog, [dialog, timer, action] {
        if (!dialog->Listed())
            return;
        timer->stop();
        action(dialog);
    });
    timer->start(50);
}

class ImportWindow : public TMainWindowFixture
{
protected:
    int DataVersion()
    {
        return Rows(*FWindow, "SELECT hodnota FROM db_information WHERE nazev='DB_IMPORT_VERZE'").value(0).value(0).toInt();
    }

    // The car: one scan run of the simulated radio on the simulated route.
    // Its database is kept in FCar; a scan file of its observations is written there too.
    void RecordInTheCar()
    {
        Open();
        StartScan();
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
        TAppTestRig::Idle(2500);
        const int before = DataVersion();
        Tab().btnRunMeasurement->click();
        ASSERT_EQ(ScannerState(), msConnected);
        EXPECT_GT(DataVersion(), before) << "a stored run is a change the synchronisation carries";

        QStringList lines = { "DATE;TIME;LONGITUDE;LATITUDE;X;ATTR;MAC;SSID;X;FREQ;LEVEL;NOISE;SNR;NAME" };
        for (const QVariantList& row : Rows(*FWindow,
                 "SELECT z.z_date, z.z_time, z.z_long, z.z_lat, s.mac_attrib, s.mac, z.ssid, z.freq, z.z_level, "
                 "z.z_noise, z.z_snr, z.radioname FROM zaznamy z JOIN seznam s ON s.id = z.mac_id ORDER BY z.id")) {
            lines << QStringList({ SystemDateText(row[0].toDate()), SystemTimeText(row[1].toTime()),
                                     QString::number(row[2].toDouble(), 'f', 6).replace('.', ','),
                                     QString::number(row[3].toDouble(), 'f', 6).replace('.', ','), "", row[4].toString(),
                                     row[5].toString(), "\"" + row[6].toString() + "\"", "", row[7].toString(),
                                     row[8].toString(), row[9].toString(), row[10].toString(), row[11].toString() })
                         .join(';');
        }
        lines << "Scanned 3 devices" << "Scan Complete";
        QFile csv(FCar.filePath("auto.csv"));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        csv.write(ToCp1250(lines.join("\r\n") + "\r\n"));
        csv.close();

        FWindow.reset();
        ASSERT_TRUE(QFile::copy(FRig->Folder.filePath("db/skarvo.fdb"), FCar.filePath("auto.fdb")));
        QFile input(FCar.filePath("auto.fdb"));
        QFile output(FCar.filePath("auto.dbb"));
        ASSERT_TRUE(input.open(QIODevice::ReadOnly) && output.open(QIODevice::WriteOnly));
        CompressDbb(input, output, {});
        FRig.reset();
    }

    QTemporaryDir FCar;
};

} // namespace

TEST_F(ImportWindow, ARunOfTheCarArrivesWholeByScanFileAndByCarImport)
{
    RecordInTheCar();
    const QString car = FCar.filePath("auto.fdb");
    const QStringList carMacs = IsqlRows(car, "SELECT mac FROM seznam ORDER BY mac");
    ASSERT_EQ(carMacs.size(), 3) << carMacs.join('\n').toStdString();
    const QStringList carName = IsqlRows(car, "SELECT nazev FROM mereni");
    ASSERT_EQ(carName.size(), 1);
    const QStringList carRecords = IsqlRows(car, "SELECT COUNT(*) FROM zaznamy");

    Open();
    FBoxes.AnswerFileDialog(FCar.filePath("auto.csv"));
    Trigger("mniImportCsv");
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("dlgImportCsv: CSV scan data (*.csv *.CSV)")));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Import dat z CSV:\r\n\"auto.csv\": importováno, nových zařízení 3")))
        << FBoxes.Seen().join('\n').toStdString();

    TModalScript user;
    bool imported = false;
    user.Then("fCarImport", [&](QWidget* window) {
        WhenListed(window, [&](TfCarImport* dialog) {
            dialog->SelectAll();
            dialog->btnImportClick();
            dialog->reject();
            imported = true;
        });
    });
    FBoxes.AnswerFileDialog(FCar.filePath("auto.dbb"));
    Trigger("mniImportAuto");
    ASSERT_TRUE(imported) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Import byl úspěšně dokončen!"))) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_FALSE(QFile::exists(FRig->Folder.filePath("temp/skarvo.fdb")));

    // Importing the same car again: its measurement is listed as present and nothing is added.
    TModalScript again;
    bool listedPresent = false;
    again.Then("fCarImport", [&](QWidget* window) {
        WhenListed(window, [&](TfCarImport* dialog) {
            listedPresent = dialog->MeasList().size() == 1 && dialog->MeasList().front().InDatabase;
            dialog->SelectAll();
            EXPECT_FALSE(dialog->MeasList().front().Checked);
            dialog->reject();
        });
    });
    FBoxes.AnswerFileDialog(car);
    Trigger("mniImportAuto");
    EXPECT_TRUE(listedPresent) << FBoxes.Seen().join('\n').toStdString();

    const QString office = FRig->Folder.filePath("db/skarvo.fdb");
    FWindow.reset();
    EXPECT_EQ(IsqlRows(office, "SELECT nazev FROM mereni ORDER BY id"), QStringList({ "auto.csv", carName.first() }));
    const QString byName = "SELECT s.mac FROM seznam s JOIN mereni m ON m.id = s.mereni_id WHERE m.nazev = '%1' ORDER BY s.mac";
    EXPECT_EQ(IsqlRows(office, byName.arg("auto.csv")), carMacs);
    EXPECT_EQ(IsqlRows(office, byName.arg(carName.first())), carMacs);
    EXPECT_EQ(IsqlRows(office,
                  QString("SELECT COUNT(*) FROM zaznamy z JOIN seznam s ON s.id = z.mac_id JOIN mereni m ON m.id = "
                          "s.mereni_id WHERE m.nazev = '%1'")
                      .arg(carName.first())),
        carRecords);
}

TEST_F(ImportWindow, ImportsAreRefusedDuringARun)
{
    Open();
    StartScan();
    Trigger("mniImportCsv");
    Trigger("mniImportAuto");
    EXPECT_EQ(FBoxes.Seen().filter(QString::fromUtf8("Před importem dat je nutné ukončit měření!")).size(), 2)
        << FBoxes.Seen().join('\n').toStdString();
    Tab().btnRunMeasurement->click();
}

TEST_F(ImportWindow, AtCloseTheStationHandsWhatItImportedToTheMainFolder)
{
    QTemporaryDir main;
    Open(TAppTestRig::kThreeAccessPoints, [&](TNastaveni& settings) {
        settings.DbLocalPath = main.path() + "/";
        settings.DbLocalChekMainDbVersionOnClose = true;
    });
    FRig->Folder.writeFile("sken.csv", "2.5.2024;10:00;14;50;x;B;00:0C:42:00:00:09;b;x;5180;-60;-100;40;r\r\n");
    FBoxes.AnswerFileDialog(FRig->Folder.filePath("sken.csv"));
    Trigger("mniImportCsv");
    const int version = DataVersion();
    ASSERT_GT(version, 0);

    FBoxes.Answer(QString::fromUtf8("Chceš do vzdáleného adresáře nahrát lokální databázi?"), QString::fromUtf8("Ano"));
    FWindow->close();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Ve zdáleném adresáři nebyla nalezena žádná databáze!")))
        << FBoxes.Seen().join('\n').toStdString();
    const TDbInfo info = ReadDbInfoFile(main.filePath("db-info.ini"));
    EXPECT_EQ(info.Db_Import_Verze, version);
    EXPECT_FALSE(info.In_Upgrade);
    EXPECT_TRUE(QFile::exists(main.filePath("hlavni-db-server.dbb")));
}
