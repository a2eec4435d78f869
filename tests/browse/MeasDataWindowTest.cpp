#include "../app/LayoutFit.h"
#include "../app/TMainWindowFixture.h"
#include "../app/TextSweep.h"
#include "PartlyStoredRun.h"
#include "PopupChoice.h"
#include "TModalScript.h"
#include "TTileSimulator.h"
#include "app/widgets/TLanguageCommands.h"
#include "app/widgets/TMapCommands.h"
#include "browse/widgets/TLevelPlot.h"
#include "browse/widgets/TMeasDataPage.h"
#include "browse/widgets/TOccupancyCommand.h"
#include "browse/widgets/TfDevice.h"
#include "browse/widgets/TfMeas.h"
#include "browse/widgets/TfMerDet.h"
#include "browse/widgets/TfObsazenost.h"
#include "browse/widgets/TfProh.h"
#include "browse/widgets/TfProv.h"
#include "browse/widgets/TfSezVyrobcu.h"
#include "browse/widgets/TfSezpro.h"
#include "browse/widgets/TfVyr.h"
#include "core/DeviceRecords.h"
#include "core/ProgramFolder.h"
#include "core/widgets/RowNavigationView.h"
#include "localisation/TLocalizator.h"
#include "locate/EstimateShapes.h"
#include "locate/LocalFrame.h"
#include "locate/widgets/TEstimateBox.h"
#include "map/LevelColors.h"
#include "map/widgets/TSimpleOsmMap.h"

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWheelEvent>
#include <cmath>
#include <functional>
#include <numbers>
#include <tuple>

// The page "Naměřená data" and the menu "Seznamy" through the main window.
namespace {

// Takes the web addresses that the program hands to the desktop, in place of
// a browser, while it lives.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    TUrlCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "Open"); }
    ~TUrlCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("https")); }

    QList<QUrl> Urls;

public slots:
    void Open(const QUrl& url) { Urls << url; }
};

class MeasDataWindow : public TMainWindowFixture
{
protected:
    void Sql(const QString& sql)
    {
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        TFbStatement statement(transaction, sql);
        statement.Execute();
        CommitWork(&transaction, false);
    }

    void StoredRuns()
    {
        Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (1001, '00:0C:42', 'Routerboard')");
        Sql("INSERT INTO mereni (id, nazev, datum) VALUES (101, 'Ranní jízda', '2024-05-01')");
        Sql("INSERT INTO mereni (id, nazev, datum) VALUES (102, 'Večerní jízda', '2024-05-02')");
        Sql("INSERT INTO seznam (id, mereni_id, mac, mac_attrib, last_ssid, last_radioname, last_freq, "
            "azimut, "
            "last_lat, last_long, last_lat_char, last_long_char) VALUES "
            "(10, 101, '00:0C:42:00:00:01', 'A', 'obec', 'radio', 5180, -1000, 50.5, 14.25, 'N', 'E')");
        Sql("INSERT INTO seznam (id, mereni_id, mac, mac_attrib, last_ssid, last_freq) VALUES "
            "(11, 101, '00:1A:2B:00:00:02', 'A', 'jina', 2412)");
        Sql("INSERT INTO seznam (id, mereni_id, mac, mac_attrib, last_ssid, last_freq) VALUES "
            "(20, 102, '00:0C:42:00:00:01', 'A', 'obec', 5180)");
        Sql("INSERT INTO zaznamy (mac_id, z_level) VALUES (10, -70)");
    }

    TMeasDataPage& Page() { return FWindow->MeasDataPage(); }

    void ShowPage() { FWindow->Pages().setCurrentWidget(&Page()); }

    // Focuses the measurement of that name; its devices load.
    void FocusMeasurement(const QString& name)
    {
        const auto& rows = Page().Measurements();
        for (size_t row = 0; row < rows.size(); ++row)
            if (rows[row].Nazev == name)
                Page().vslMeasList->setCurrentIndex(
                    Page().vslMeasList->model()->index(static_cast<int>(row), 0));
    }

    void FocusDevice(int row)
    {
        Page().vslDeviceList->setCurrentIndex(Page().vslDeviceList->model()->index(row, 1));
    }

    // The user's double click on a device row's MAC: press and release, then
    // the second press that the system reports as a double click, and its release.
    void DoubleClickDevice(int row)
    {
        RowNavigationView* list = Page().vslDeviceList;
        const QPoint cell = list->visualRect(list->model()->index(row, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    }

    // An observation of the device row at plane point (x, y) of a frame round N50.1 E14.4.
    void StoredObservation(int device, double x, double y, int azimut, int level)
    {
        double lat = 0;
        double lon = 0;
        TLocalFrame(50.1, 14.4).ToDegrees({ x, y }, lat, lon);
        Sql(QStringLiteral(
            "INSERT INTO zaznamy (mac_id, azimut, z_level, z_lat, z_long, z_lat_char, z_long_char) "
            "VALUES (%1, %2, %3, %4, %5, 'N', 'E')")
                .arg(device)
                .arg(azimut)
                .arg(level)
                .arg(lat, 0, 'f', 9)
                .arg(lon, 0, 'f', 9));
    }

    // The main window with its map on the tile simulator and the stored runs.
    void OpenWithMap(const TTileSimulator& tiles)
    {
        Open(TAppTestRig::kThreeAccessPoints, [&](TNastaveni& settings) {
            settings.OsmMapUrl = tiles.UrlTemplate();
            settings.MapShowGps = false;
        });
        StoredRuns();
        Sql("DELETE FROM zaznamy");
    }

    // The map objects of the device's estimate whose names go on with part.
    std::vector<const TMapObject*> EstimateObjects(const QString& mac, const QString& part)
    {
        std::vector<const TMapObject*> found;
        for (const auto& object : FWindow->MapCommands().Map().MapObjects().Items())
            if (object->Name().startsWith(QStringLiteral("odhad %1/%2").arg(mac, part)))
                found.push_back(object.get());
        return found;
    }

    // Opens the detail window of the first device of "Ranní jízda" and runs
    // check on it; the window is closed apart from the check, so that a
    // failure cannot leave it open.
    void CheckDetailWindow(const std::function<void(QWidget*)>& check)
    {
        ShowPage();
        FocusMeasurement(QString::fromUtf8("Ranní jízda"));
        TModalScript user;
        user.Then("fMerDet", [&](QWidget* window) {
            check(window);
            QTest::keyClick(window, Qt::Key_Escape);
        });
        DoubleClickDevice(0);
        ASSERT_TRUE(WaitFor(user)) << FBoxes.Seen().join(u'\n').toStdString();
    }

    qint64 DataVersion()
    {
        return Rows(*FWindow, "SELECT hodnota FROM db_information WHERE nazev = 'DB_IMPORT_VERZE'")
            .value(0)
            .value(0)
            .toLongLong();
    }

    // The data version went up since the last look.
    bool VersionRaised()
    {
        const qint64 now = DataVersion();
        const bool raised = now > FVersion;
        FVersion = now;
        return raised;
    }
    qint64 FVersion = 0;

    bool WaitFor(TModalScript& script)
    {
        return TAppTestRig::WaitUntil([&] { return script.Done(); }, 10000);
    }

    // An observation of the device row on that frequency and day at plane
    // point (x, y) of the frame round N50.1 E14.4.
    void StoredOnBand(int device, double x, double y, int freq, int level, const char* date)
    {
        double lat = 0;
        double lon = 0;
        TLocalFrame(50.1, 14.4).ToDegrees({ x, y }, lat, lon);
        Sql(QStringLiteral("INSERT INTO zaznamy (mac_id, freq, z_level, z_date, z_lat, z_long, z_lat_char, "
                           "z_long_char) VALUES (%1, %2, %3, '%4', %5, %6, 'N', 'E')")
                .arg(device)
                .arg(freq)
                .arg(level)
                .arg(QString::fromLatin1(date))
                .arg(lat, 0, 'f', 9)
                .arg(lon, 0, 'f', 9));
    }

    TSimpleOsmMap& Map() { return FWindow->MapCommands().Map(); }

    // The map page at the frame's centre, zoom 16.
    void ShowMapAtFrame()
    {
        FWindow->Pages().setCurrentWidget(&FWindow->MapCommands().Page());
        Map().ShowMap(14.4, 50.1, 16);
    }

    // One notch of the mouse wheel towards the user's screen over the map's centre.
    void ZoomInByWheel()
    {
        const QPointF at = QRectF(Map().rect()).center();
        QWheelEvent wheel(at, Map().mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        QApplication::sendEvent(&Map(), &wheel);
    }

    static bool SameArea(const TOccupancyArea& a, const TOccupancyArea& b)
    {
        return a.West == b.West && a.North == b.North && a.CellLon == b.CellLon && a.CellLat == b.CellLat;
    }

    TOccupancyCommand& OccupancyCommand() { return *FWindow->findChild<TOccupancyCommand*>(); }

    // "Obsazenost pásma..." from the map's popup for the 5 GHz band in May
    // 2024 by the measure (the combo box's row); true once the grid is drawn.
    bool ShowOccupancy(int measure)
    {
        TModalScript user;
        user.Then("fObsazenost", [measure](QWidget* window) {
            auto* dialog = static_cast<TfObsazenost*>(window);
            dialog->spnFreqOd->setValue(5150);
            dialog->spnFreqDo->setValue(5850);
            dialog->dtpOd->setDate(QDate(2024, 5, 1));
            dialog->dtpDo->setDate(QDate(2024, 5, 31));
            dialog->cbbMira->setCurrentIndex(measure);
            dialog->btnZobrazit->click();
        });
        return ChooseFromPopup(&Map(), "mniObsazenostPasma") && WaitFor(user)
            && QTest::qWaitFor([&] { return !OccupancyCommand().Busy() && !Map().Occupancy().Empty(); }, 10000);
    }

    // The grid's colour, unpremultiplied, at plane point (x, y).
    QColor CellColour(double x, double y)
    {
        double lat = 0;
        double lon = 0;
        TLocalFrame(50.1, 14.4).ToDegrees({ x, y }, lat, lon);
        return QColor::fromRgba(qUnpremultiply(Map().Occupancy().Image().pixel(Map().PixelOf(lon, lat))));
    }
};

} // namespace

TEST_F(MeasDataWindow, ThePageListsStoredRunsAndChangesThemFromTheKeyboard)
{
    Open(TAppTestRig::kThreeAccessPoints, [](TNastaveni& settings) {
        settings.ShowMacRecordCount = false;
        settings.ShowDecimalCoordinates = false;
    });
    StoredRuns();
    ShowPage();
    ASSERT_EQ(Page().Measurements().size(), 2u);
    EXPECT_EQ(Page().Measurements()[0].Nazev, QString::fromUtf8("Večerní jízda"));
    EXPECT_EQ(Page().lblMeasList->text(), QString::fromUtf8("Seznam všech měření [2]"));

    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    ASSERT_EQ(Page().Devices().size(), 2u);
    EXPECT_EQ(Page().lblDevice->text(), QString::fromUtf8("Seznam zařízení vybraného měření [2]"));
    const QAbstractItemModel* devices = Page().vslDeviceList->model();
    EXPECT_EQ(devices->index(0, 0).data().toString(), "Routerboard");
    EXPECT_EQ(devices->index(0, 7).data().toString(), "?");
    EXPECT_TRUE(Page().vslDeviceList->isColumnHidden(3)) << "CNT without show_record_count";
    // Shown again without a change of the stored measurements: not reloaded.
    FWindow->Pages().setCurrentIndex(0);
    ShowPage();
    EXPECT_TRUE(Page().vslMeasList->currentIndex().isValid());
    EXPECT_EQ(Page().Devices().size(), 2u);

    FocusDevice(0);
    QTest::keyClick(Page().vslDeviceList, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "00:0C:42:00:00:01");
    QTest::keyClick(Page().vslDeviceList, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "50.500000N, 14.250000E");

    VersionRaised();
    FBoxes.Answer(QString::fromUtf8("Opravdu chceš vymazat vybrané zařízení?"), QString::fromUtf8("Ano"));
    QTest::keyClick(Page().vslDeviceList, Qt::Key_Delete);
    EXPECT_EQ(Page().Devices().size(), 1u) << FBoxes.Seen().join('\n').toStdString();
    EXPECT_EQ(Rows(*FWindow, "SELECT COUNT(*) FROM zaznamy").value(0).value(0).toInt(), 0);
    EXPECT_TRUE(VersionRaised());

    // A new measurement from numeric-pad plus goes on top.
    TModalScript user;
    user.Then("fMeas", [](QWidget* dialog) {
        auto* meas = static_cast<TfMeas*>(dialog);
        meas->edtName->setText(QString::fromUtf8("Ruční"));
        meas->btnUlozit->click();
    });
    QTest::keyClick(Page().vslMeasList, Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_TRUE(WaitFor(user));
    EXPECT_EQ(Page().Measurements()[0].Nazev, QString::fromUtf8("Ruční"))
        << FBoxes.Seen().join(u'\n').toStdString();
    EXPECT_TRUE(VersionRaised());

    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    FBoxes.Answer(QString::fromUtf8("Opravdu chceš vymazat vybraná měření?"), QString::fromUtf8("Ano"));
    QTest::keyClick(Page().vslMeasList, Qt::Key_Delete);
    EXPECT_EQ(Page().Measurements().size(), 2u);
    EXPECT_EQ(MeasurementNames(), QString::fromUtf8("Ruční,Večerní jízda"));
    EXPECT_TRUE(VersionRaised());
}

TEST_F(MeasDataWindow, StoredRowsAreNotChangedDuringARun)
{
    Open();
    StoredRuns();
    ShowPage();
    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    StartScan();
    FBoxes.Answer(QString::fromUtf8("Opravdu chceš vymazat vybraná měření?"), QString::fromUtf8("Ano"));
    QTest::keyClick(Page().vslMeasList, Qt::Key_Delete);
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Varování: Probíhá měření!")));
    EXPECT_FALSE(FBoxes.SawText(QString::fromUtf8("Opravdu chceš vymazat")));
    EXPECT_EQ(Page().Measurements().size(), 2u);
    EXPECT_EQ(
        Rows(*FWindow, "SELECT COUNT(*) FROM seznam WHERE mereni_id = 101").value(0).value(0).toInt(), 2);
}

// Another station on the same database stores a run as it goes: its
// measurement is listed marked until the run is saved, its devices are shown
// like any others, and it is not deleted from under the run.
TEST_F(MeasDataWindow, AMeasurementStillRecordingIsMarkedAndNotDeleted)
{
    Open();
    StoredRuns();
    const QString run = QString::fromUtf8("Jízda");
    TPartlyStoredRun station(run, { "00:0C:42:00:00:31", "00:0C:42:00:00:32" });
    ShowPage();
    const QAbstractItemModel* list = Page().vslMeasList->model();
    ASSERT_EQ(list->rowCount(), 3);
    EXPECT_EQ(list->index(0, 0).data().toString(), QString::fromUtf8("Jízda (nahrává se)"));
    EXPECT_EQ(list->index(1, 0).data().toString(), QString::fromUtf8("Večerní jízda"));
    FocusMeasurement(run);
    ASSERT_EQ(Page().Devices().size(), 1u) << "the device stored so far";
    EXPECT_EQ(Page().Devices()[0].Mac, "00:0C:42:00:00:31");

    FBoxes.Answer(QString::fromUtf8("Opravdu chceš vymazat vybraná měření?"), QString::fromUtf8("Ano"));
    QTest::keyClick(Page().vslMeasList, Qt::Key_Delete);
    EXPECT_TRUE(
        FBoxes.SawText(QString::fromUtf8("Měření se právě nahrává; smazat ho lze až po jeho uložení.")))
        << FBoxes.Seen().join('\n').toStdString();
    EXPECT_FALSE(FBoxes.SawText(QString::fromUtf8("Opravdu chceš vymazat")));
    EXPECT_EQ(list->rowCount(), 3);
    EXPECT_EQ(
        Rows(*FWindow,
            QStringLiteral("SELECT COUNT(*) FROM seznam WHERE mereni_id = %1").arg(station.Measurement()))
            .value(0)
            .value(0)
            .toInt(),
        1);

    // Saved: the page shows it plain the next time, with all its devices,
    // although no measurement came or went.
    station.Stop();
    FWindow->Pages().setCurrentIndex(0);
    ShowPage();
    EXPECT_EQ(list->index(0, 0).data().toString(), run);
    FocusMeasurement(run);
    EXPECT_EQ(Page().Devices().size(), 2u);
    QTest::keyClick(Page().vslMeasList, Qt::Key_Delete);
    EXPECT_EQ(MeasurementNames(), QString::fromUtf8("Ranní jízda,Večerní jízda"));
}

TEST_F(MeasDataWindow, TheDetailWindowAssignsAnOperatorKeptInTheListsMenu)
{
    Open();
    StoredRuns();
    TModalScript user;
    user.Then("fSezpro", [](QWidget* window) {
        QTest::keyClick(static_cast<TfSezpro*>(window)->vslProvozovatele, Qt::Key_Insert);
    });
    user.Then("fProv", [](QWidget* dialog) {
        auto* operatorDialog = static_cast<TfProv*>(dialog);
        operatorDialog->edtName->setText(QString::fromUtf8("Čech"));
        operatorDialog->btnUlozit->click();
    });
    user.Then("fSezpro", [](QWidget* window) { static_cast<QDialog*>(window)->accept(); });
    VersionRaised();
    Trigger("mniSeznamProvozovatelu");
    ASSERT_TRUE(WaitFor(user));
    const QList<QVariantList> operators = Rows(*FWindow, "SELECT id, name FROM provozovatel");
    ASSERT_EQ(operators.size(), 1);
    EXPECT_EQ(operators[0][1].toString(), QString::fromUtf8("Čech"));
    EXPECT_TRUE(VersionRaised());

    ShowPage();
    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    user.Then("fMerDet", [](QWidget* window) {
        auto* detail = static_cast<TfMerDet*>(window);
        EXPECT_EQ(detail->cbbMeasurementName->count(), 2);
        EXPECT_EQ(detail->lblMeasCount->text(), "[2]");
        EXPECT_EQ(detail->lblMac->text(), "00:0C:42:00:00:01    [KL]");
        EXPECT_TRUE(detail->lblPozice->text().endsWith(QString::fromUtf8("  [?°]")));
        EXPECT_EQ(detail->CoordString(), "loc:50.500000N 14.250000E");
        detail->cbbProvider->setCurrentIndex(1);
        EXPECT_EQ(detail->btnProviderRecords->text(), QString::fromUtf8("Zobraz  0  prohřešků"));
        detail->CurrentProviderToAllMacs();
        detail->accept();
    });
    DoubleClickDevice(0);
    ASSERT_TRUE(WaitFor(user)) << FBoxes.Seen().join(u'\n').toStdString();
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Informace: Provozovatel byl úspěšně nastaven!")));
    const QString keeper = operators[0][0].toString();
    EXPECT_EQ(Rows(*FWindow, "SELECT provozovatel_id FROM seznam WHERE mac = '00:0C:42:00:00:01'").size(), 2);
    for (const QVariantList& row :
        Rows(*FWindow, "SELECT provozovatel_id FROM seznam WHERE mac = '00:0C:42:00:00:01'"))
        EXPECT_EQ(row[0].toString(), keeper);
    EXPECT_TRUE(VersionRaised());
}

// Opening an offence whose device was deleted since clears the device from
// the stored offence: a change like any other, which the synchronisation
// with a main copy must carry.
TEST_F(MeasDataWindow, AnOffenceWhoseDeviceIsGoneForgetsItAndRaisesTheDataVersion)
{
    Open();
    StoredRuns();
    Sql("INSERT INTO provozovatel (id, name) VALUES (1, 'Novák')");
    Sql("INSERT INTO prohresek (id, provozovatel_id, p_mac_id, p_date, p_zprava) VALUES "
        "(5, 1, 999, '2024-05-02', 'rušení')");
    TModalScript user;
    user.Then("fSezpro", [](QWidget* window) {
        auto* operators = static_cast<TfSezpro*>(window);
        operators->vslProvozovatele->setCurrentIndex(operators->vslProvozovatele->model()->index(0, 0));
        operators->vslProhresky->setCurrentIndex(operators->vslProhresky->model()->index(0, 0));
        QTest::keyClick(operators->vslProhresky, Qt::Key_Return);
    });
    user.Then("fProh", [](QWidget* dialog) {
        EXPECT_EQ(
            static_cast<TfProh*>(dialog)->edtZarizeni->text(), QString::fromUtf8("není zvoleno zařízení"));
        static_cast<QDialog*>(dialog)->reject();
    });
    user.Then("fSezpro", [](QWidget* window) { static_cast<QDialog*>(window)->accept(); });
    VersionRaised();
    Trigger("mniSeznamProvozovatelu");
    ASSERT_TRUE(WaitFor(user)) << FBoxes.Seen().join(u'\n').toStdString();
    EXPECT_EQ(
        Rows(*FWindow, "SELECT p_mac_id FROM prohresek WHERE id = 5").value(0).value(0).toLongLong(), -1);
    EXPECT_TRUE(VersionRaised());
}

TEST_F(MeasDataWindow, VendorsPastedInTheListsMenuNameTheDevices)
{
    Open();
    StoredRuns();
    TModalScript user;
    user.Then("fSezVyrobcu", [](QWidget* window) {
        QTest::keyClick(static_cast<TfSezVyrobcu*>(window)->vslVyrobci, Qt::Key_Insert);
    });
    user.Then("fVyr", [](QWidget* dialog) {
        auto* vendor = static_cast<TfVyr*>(dialog);
        vendor->memMac->setPlainText("00:1a:2b;Jiny\n00:0C:42;Znovu");
        vendor->btnUlozit->click();
    });
    user.Then("fSezVyrobcu", [](QWidget* window) {
        auto* vendors = static_cast<TfSezVyrobcu*>(window);
        EXPECT_EQ(vendors->Vendors().size(), 2u);
        EXPECT_EQ(vendors->lblSezCnt->text(), QString::fromUtf8("2 výrobců"));
        vendors->accept();
    });
    Trigger("mniSeznamVyrobcu");
    ASSERT_TRUE(WaitFor(user));
    EXPECT_TRUE(
        FBoxes.SawText(QString::fromUtf8("Varování: Výrobce s MAC adresou \"00:0C:42\" už v DB existuje!")));
    EXPECT_TRUE(FWindow->isEnabled());

    ShowPage();
    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    EXPECT_EQ(Page().vslDeviceList->model()->index(1, 0).data().toString(), "Jiny");
}

TEST_F(MeasDataWindow, TheDetailWindowLeadsToTheOperatorsOfItsDeviceAndToTheWebMap)
{
    Open();
    StoredRuns();
    Sql("INSERT INTO provozovatel (id, name) VALUES (1, 'Čech')");
    Sql("INSERT INTO provozovatel (id, name) VALUES (2, 'Novák')");
    Sql("UPDATE seznam SET provozovatel_id = 2 WHERE id = 10");
    ShowPage();
    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    TUrlCatcher browser;
    TModalScript user;
    user.Then("fMerDet", [&browser](QWidget* window) {
        auto* detail = static_cast<TfMerDet*>(window);
        EXPECT_EQ(detail->cbbProvider->currentText(), QString::fromUtf8("Novák"));
        EXPECT_EQ(detail->btnProviderRecords->text(), QString::fromUtf8("Zobraz  0  prohřešků"));
        QTest::mouseClick(detail->lblPozice, Qt::LeftButton);
        EXPECT_EQ(browser.Urls.size(), 1);
        QTest::mouseClick(detail->btnProviderRecords, Qt::LeftButton);
    });
    // The operators window opens on the device's operator; a new offence is tied to the device.
    user.Then("fSezpro", [](QWidget* window) {
        auto* operators = static_cast<TfSezpro*>(window);
        EXPECT_EQ(operators->vslProvozovatele->currentIndex().data().toString(), QString::fromUtf8("Novák"));
        QTest::keyClick(operators->vslProhresky, Qt::Key_Insert);
    });
    user.Then("fProh", [](QWidget* dialog) {
        auto* offence = static_cast<TfProh*>(dialog);
        EXPECT_EQ(offence->edtZarizeni->text(), QString::fromUtf8("obec | 00:0C:42:00:00:01 | Ranní jízda"));
        offence->edtZprava->setText(QString::fromUtf8("rušení"));
        offence->btnUlozit->click();
    });
    user.Then("fSezpro", [](QWidget* window) { QTest::keyClick(window, Qt::Key_Escape); });
    // Back in the detail window, the button counts the new offence.
    user.Then("fMerDet", [](QWidget* window) {
        auto* detail = static_cast<TfMerDet*>(window);
        EXPECT_EQ(detail->cbbProvider->currentText(), QString::fromUtf8("Novák"));
        EXPECT_EQ(detail->btnProviderRecords->text(), QString::fromUtf8("Zobraz  1  prohřešků"));
        QTest::keyClick(window, Qt::Key_Escape);
    });
    DoubleClickDevice(0);
    ASSERT_TRUE(WaitFor(user)) << FBoxes.Seen().join(u'\n').toStdString();

    ASSERT_EQ(browser.Urls.size(), 1);
    EXPECT_EQ(browser.Urls[0].toString(QUrl::FullyEncoded),
        "https://maps.google.com/maps?q=loc%3A50.500000N%2014.250000E");
    const QList<QVariantList> offences
        = Rows(*FWindow, "SELECT provozovatel_id, p_mac_id, p_zprava FROM prohresek");
    ASSERT_EQ(offences.size(), 1);
    EXPECT_EQ(offences[0][0].toLongLong(), 2);
    EXPECT_EQ(offences[0][1].toLongLong(), 10);
    EXPECT_EQ(offences[0][2].toString(), QString::fromUtf8("rušení"));
}

TEST_F(MeasDataWindow, TheMeasurementListKeepsItsFocusWhileTheDevicesLoad)
{
    Open();
    StoredRuns();
    // Enough devices for the load to let the interface process events on the way.
    TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
    transaction.ExecuteImmediate(
        "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 600) DO BEGIN "
        "INSERT INTO seznam (id, mereni_id, mac, mac_attrib) VALUES "
        "(1000 + :i, 101, '00:0C:42:00:' || LPAD(:i, 5, '0'), 'A'); i = i + 1; END END");
    CommitWork(&transaction, false);
    ShowPage();
    ASSERT_EQ(Page().Measurements()[1].Nazev, QString::fromUtf8("Ranní jízda"));

    // While "Ranní jízda" loads, the focus is asked to go to the other measurement.
    int focusedMeanwhile = -1;
    QTimer::singleShot(0, [&] {
        Page().vslMeasList->setCurrentIndex(Page().vslMeasList->model()->index(0, 0));
        focusedMeanwhile = Page().vslMeasList->currentIndex().row();
    });
    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    EXPECT_EQ(focusedMeanwhile, 1);
    EXPECT_EQ(Page().vslMeasList->currentIndex().row(), 1);
    EXPECT_EQ(Page().Devices().size(), 602u);
    EXPECT_TRUE(FWindow->isEnabled());

    // Once loaded, the focus moves again.
    FocusMeasurement(QString::fromUtf8("Večerní jízda"));
    EXPECT_EQ(Page().vslMeasList->currentIndex().row(), 0);
    EXPECT_EQ(Page().Devices().size(), 1u);
}

TEST_F(MeasDataWindow, TypingAMacInTheVendorListFocusesItsPrefix)
{
    Open();
    Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (1, '00:0C:42', 'Routerboard')");
    Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (2, '00:1A:2B', 'Jiny')");
    Sql("INSERT INTO vyrobce (id, mac, nazev) VALUES (3, '00:1A:3C', 'Treti')");
    TModalScript user;
    user.Then("fSezVyrobcu", [](QWidget* window) {
        auto* vendors = static_cast<TfSezVyrobcu*>(window);
        // A whole MAC in lower case agrees with its prefix over the prefix's length.
        QTest::keyClicks(vendors->vslVyrobci, "00:1a:2b:00:00:02");
        EXPECT_EQ(vendors->vslVyrobci->currentIndex().data().toString(), "00:1A:2B");
        vendors->accept();
    });
    Trigger("mniSeznamVyrobcu");
    ASSERT_TRUE(WaitFor(user));
}

#include "MeasDataWindowTest.moc"

// Observations of device rows 10 and 20 round a transmitter at N50.1 E14.4,
// each pointing straight at it (south, west, north and east of it).
TEST_F(MeasDataWindow, TheDetailWindowEstimatesWhereTheTransmitterStands)
{
    Open();
    StoredRuns();
    Sql("DELETE FROM zaznamy");
    StoredObservation(10, 0, -300, 0, -60);
    StoredObservation(10, -400, 0, 90, -62);
    StoredObservation(10, 0, 500, 180, -65);
    StoredObservation(20, 350, 0, -270, -64); // compass only: the same bearing
    StoredObservation(20, 0, -800, 0, -75); // a side lobe, 15 dB below
    FWindow->Nastaveni().ShowDecimalCoordinates = true;
    ShowPage();
    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    TModalScript user;
    user.Then("fMerDet", [](QWidget* window) {
        auto* box = window->findChild<TEstimateBox*>(QStringLiteral("grpOdhadPolohy"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->lblOdhadPozice->text(), QStringLiteral("N 50.100000 / E 14.400000"));
        EXPECT_TRUE(box->lblOdhadElipsa->text().startsWith(QString::fromUtf8("0 × 0 m")))
            << box->lblOdhadElipsa->text().toStdString();
        EXPECT_EQ(box->lblOdhadVzdalenost->text(), QStringLiteral("300 m"));
        EXPECT_EQ(box->lblOdhadAzimuty->text(), QString::fromUtf8("použito 3, vyřazeno 0"));
        EXPECT_EQ(box->lblOdhadKvalita->text(), QString::fromUtf8("dobrý"));
        // The other measurement alone has two bearings: the strongest place, said to be so.
        auto* measurement = static_cast<TfMerDet*>(window)->cbbMeasurementName;
        measurement->setCurrentIndex(measurement->currentIndex() == 0 ? 1 : 0);
        EXPECT_EQ(
            box->lblOdhadKvalita->text(), QString::fromUtf8("málo azimutů – střed nejsilnějšího příjmu"));
        EXPECT_EQ(box->lblOdhadElipsa->text(), QStringLiteral("-"));
        // All measurements of the MAC together.
        box->chkOdhadVsechnaMereni->click();
        EXPECT_EQ(box->lblOdhadPozice->text(), QStringLiteral("N 50.100000 / E 14.400000"));
        EXPECT_EQ(box->lblOdhadAzimuty->text(), QString::fromUtf8("použito 4, vyřazeno 1"));
        EXPECT_EQ(box->lblOdhadKvalita->text(), QString::fromUtf8("dobrý"));
        QTest::keyClick(window, Qt::Key_Escape);
    });
    DoubleClickDevice(0);
    ASSERT_TRUE(WaitFor(user)) << FBoxes.Seen().join(u'\n').toStdString();
}

// Device row 10 heard from five places round a transmitter at N50.1 E14.4,
// its bearings a degree or so off; row 20 (the other measurement) has two.
TEST_F(MeasDataWindow, TheDetailWindowShowsTheEstimateOnTheMap)
{
    TTileSimulator tiles;
    tiles.Start();
    OpenWithMap(tiles);
    for (const auto& [x, y, azimut] : { std::tuple { 0, -300, 2 }, { -400, 0, 88 }, { 0, 500, 181 },
             { 300, 300, 226 }, { -250, -250, 44 } })
        StoredObservation(10, x, y, azimut, -65);
    StoredObservation(20, 0, -300, 0, -65);
    StoredObservation(20, -400, 0, 90, -65);
    TSimpleOsmMap& map = FWindow->MapCommands().Map();
    const QString mac = QStringLiteral("00:0C:42:00:00:01");
    // A watched device's point is named by the bare MAC and stays.
    map.AddMapObject(mac, 50.2, 14.5, mac, Qt::red, true, 10, mokGeneral);
    const auto objects = [&](const QString& part) { return EstimateObjects(mac, part); };
    CheckDetailWindow([&](QWidget* window) {
        auto* box = window->findChild<TEstimateBox*>(QStringLiteral("grpOdhadPolohy"));
        ASSERT_NE(box, nullptr);
        // Only the bearings the estimate used are drawn.
        const QRegularExpressionMatch counts
            = QRegularExpression(QString::fromUtf8("^použito (\\d+), vyřazeno (\\d+)$"))
                  .match(box->lblOdhadAzimuty->text());
        ASSERT_TRUE(counts.hasMatch()) << box->lblOdhadAzimuty->text().toStdString();
        const size_t used = counts.captured(1).toUInt();
        EXPECT_EQ(used + counts.captured(2).toUInt(), 5u);
        ASSERT_GE(used, 3u);
        for (int shown = 0; shown < 2; ++shown) {
            box->btnOdhadNaMapu->click();
            // Shown again, the objects replace the earlier ones.
            const std::vector<const TMapObject*> point = objects(QStringLiteral("bod"));
            ASSERT_EQ(point.size(), 1u);
            EXPECT_EQ(point[0]->Caption(), mac + QStringLiteral(" (radio)"));
            EXPECT_LT(DistanceMeters(point[0]->LatDec(), point[0]->LonDec(), 50.1, 14.4), 30);
            const std::vector<const TMapObject*> ellipse = objects(QStringLiteral("elipsa"));
            EXPECT_EQ(ellipse.size(), static_cast<size_t>(kEllipseStrokes));
            const std::vector<const TMapObject*> bearings = objects(QStringLiteral("azimut"));
            ASSERT_EQ(bearings.size(), used);
            for (const TMapObject* line : { ellipse.front(), bearings.front() })
                EXPECT_EQ(line->DrawKind, modkLine);
            // The map page shows every car position of the lines.
            EXPECT_EQ(FWindow->Pages().currentWidget(), &FWindow->MapCommands().Page());
            for (const TMapObject* line : bearings)
                EXPECT_TRUE(map.rect().contains(map.PixelOf(line->LonDec(), line->LatDec())));
        }
        EXPECT_EQ(box->lblOdhadNaMape->text(),
            QString::fromUtf8("Na mapě je odhad s elipsou a použité azimuty (%1).").arg(used));

        // Two bearings only: the point alone, and the window says why.
        auto* measurement = static_cast<TfMerDet*>(window)->cbbMeasurementName;
        measurement->setCurrentIndex(measurement->currentIndex() == 0 ? 1 : 0);
        EXPECT_TRUE(box->lblOdhadNaMape->text().isEmpty());
        box->btnOdhadNaMapu->click();
        EXPECT_EQ(objects(QStringLiteral("bod")).size(), 1u);
        EXPECT_TRUE(objects(QStringLiteral("elipsa")).empty());
        EXPECT_TRUE(objects(QStringLiteral("azimut")).empty());
        EXPECT_EQ(box->lblOdhadNaMape->text(),
            QString::fromUtf8("Na mapě je jen bod: málo azimutů – střed nejsilnějšího příjmu."));
        EXPECT_NE(map.FindMapObject(mac), nullptr);
    });
}

// Device row 10 heard along a straight road heading 60 degrees, which ends
// 300 m before the transmitter: the bearings all point along the road, one
// reflection aside, and the level rises to the end. The window says the
// transmitter lies beyond the drive's end and the map shows the drive's end
// with an arrow, not a point that would look like the transmitter.
TEST_F(MeasDataWindow, TheDetailWindowPointsAheadOfTheDriveWhenTheTransmitterLiesBeyondIt)
{
    TTileSimulator tiles;
    tiles.Start();
    OpenWithMap(tiles);
    constexpr double kRoad = 60 * std::numbers::pi / 180;
    const int wobble[] { 0, 1, -1, 0, 2, -2, 30, 1, -1, 0, 0 };
    for (int step = 0; step < 11; ++step) {
        const double back = 400 - 40 * step;
        StoredObservation(10, -back * std::sin(kRoad), -back * std::cos(kRoad), 60 + wobble[step],
            static_cast<int>(std::lround(-20 - 25 * std::log10(back + 300))));
    }
    FWindow->Nastaveni().ShowDecimalCoordinates = true;
    const QString mac = QStringLiteral("00:0C:42:00:00:01");
    const auto objects = [&](const QString& part) { return EstimateObjects(mac, part); };
    CheckDetailWindow([&](QWidget* window) {
        auto* box = window->findChild<TEstimateBox*>(QStringLiteral("grpOdhadPolohy"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->lblOdhadKvalita->text(),
            QString::fromUtf8("vysílač leží pravděpodobně za koncem jízdy, směr 60°"));
        EXPECT_EQ(box->lblOdhadPozice->text(), QString::fromUtf8("konec jízdy N 50.100000 / E 14.400000"));
        EXPECT_EQ(box->lblOdhadElipsa->text(), QStringLiteral("-"));
        EXPECT_EQ(box->lblOdhadVzdalenost->text(), QStringLiteral("-"));
        EXPECT_EQ(box->lblOdhadAzimuty->text(), QString::fromUtf8("použito 10, vyřazeno 1"));
        box->btnOdhadNaMapu->click();
        const std::vector<const TMapObject*> point = objects(QStringLiteral("bod"));
        ASSERT_EQ(point.size(), 1u);
        EXPECT_EQ(point[0]->Caption(), QString::fromUtf8("%1 (radio) – konec jízdy").arg(mac));
        EXPECT_LT(DistanceMeters(point[0]->LatDec(), point[0]->LonDec(), 50.1, 14.4), 1);
        EXPECT_TRUE(objects(QStringLiteral("elipsa")).empty());
        EXPECT_TRUE(objects(QStringLiteral("azimut")).empty());
        const std::vector<const TMapObject*> arrow = objects(QStringLiteral("smer"));
        ASSERT_EQ(arrow.size(), 3u) << "the shaft and the head's two barbs";
        for (const TMapObject* line : arrow)
            EXPECT_EQ(line->DrawKind, modkLine);
        EXPECT_LT(DistanceMeters(arrow[0]->LatDec(), arrow[0]->LonDec(), 50.1, 14.4), 1)
            << "the shaft starts at the drive's end";
        EXPECT_EQ(FWindow->Pages().currentWidget(), &FWindow->MapCommands().Page());
        EXPECT_EQ(box->lblOdhadNaMape->text(),
            QString::fromUtf8("Na mapě je konec jízdy a šipka ve směru k vysílači (60°)."));
    });
}

TEST_F(MeasDataWindow, TheDetailWindowFindsAMacTypedByHandInAnyLetterCase)
{
    Open();
    StoredRuns();
    Sql("INSERT INTO seznam (id, mereni_id, mac, mac_attrib, last_ssid, last_freq) VALUES "
        "(12, 101, 'AA:BB:CC:00:00:05', 'A', 'sken', 5180)");
    ShowPage();
    FocusMeasurement(QString::fromUtf8("Večerní jízda"));
    TModalScript user;
    user.Then("fDevice", [](QWidget* dialog) {
        auto* device = static_cast<TfDevice*>(dialog);
        device->edtMac->setText("aa:bb:CC:00:00:05");
        device->edtFreq->setText("5180");
        device->edtLevel->setText("-70");
        device->edtAzimut->setText("10");
        device->edtLat->setText("501500");
        device->edtLong->setText("141500");
        device->btnUlozit->click();
    });
    QTest::keyClick(Page().vslDeviceList, Qt::Key_Plus, Qt::KeypadModifier);
    ASSERT_TRUE(WaitFor(user)) << FBoxes.Seen().join(u'\n').toStdString();
    ASSERT_EQ(Rows(*FWindow, "SELECT mac FROM seznam WHERE mereni_id = 102 AND id <> 20")
                  .value(0)
                  .value(0)
                  .toString(),
        "aa:bb:CC:00:00:05");

    // From either row, the window lists both measurements.
    for (const char* measurement : { "Ranní jízda", "Večerní jízda" }) {
        FocusMeasurement(QString::fromUtf8(measurement));
        const auto& devices = Page().Devices();
        const auto row = std::find_if(devices.begin(), devices.end(), [](const TZarizeni& device) {
            return device.Mac.compare("AA:BB:CC:00:00:05", Qt::CaseInsensitive) == 0;
        });
        ASSERT_NE(row, devices.end()) << measurement;
        QStringList listed;
        user.Then("fMerDet", [&listed](QWidget* window) {
            auto* detail = static_cast<TfMerDet*>(window);
            for (int item = 0; item < detail->cbbMeasurementName->count(); ++item)
                listed << detail->cbbMeasurementName->itemText(item);
            QTest::keyClick(window, Qt::Key_Escape);
        });
        DoubleClickDevice(static_cast<int>(row - devices.begin()));
        ASSERT_TRUE(WaitFor(user)) << FBoxes.Seen().join(u'\n').toStdString();
        EXPECT_EQ(listed.size(), 2) << measurement << ": " << listed.join(", ").toStdString();
    }
}

TEST_F(MeasDataWindow, TheDeviceListPopupStaysReadableToAssistiveTechnology)
{
    Open();
    StoredRuns();
    ShowPage();
    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    FocusDevice(0);
    // What a screen reader reads of each item of the open popup, by right click.
    const auto readPopup = [this] {
        QStringList names;
        QTimer::singleShot(0, [&names] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(menu);
            for (int i = 0; i < popup->childCount(); ++i) {
                QAccessibleInterface* item = popup->child(i);
                if (item->role() == QAccessible::Separator)
                    continue;
                const bool tied = item->isValid() && item->parent() && item->parent()->object() == menu;
                names << (tied ? item->text(QAccessible::Name) : QStringLiteral("<unreadable>"));
            }
            menu->close();
        });
        QWidget* viewport = Page().vslDeviceList->viewport();
        QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &click);
        return names;
    };
    const QStringList first = readPopup();
    ASSERT_TRUE(first.contains(QString::fromUtf8("Exportovat přehled pro Excel")))
        << first.join(", ").toStdString();
    EXPECT_FALSE(first.contains("<unreadable>")) << first.join(", ").toStdString();
    EXPECT_EQ(readPopup(), first);
}

// The detail window opened in English: no Czech but the stored data, and
// every caption whole at its default size.
TEST_F(MeasDataWindow, TheDetailWindowInEnglishHasNoCzechAndNoCutCaption)
{
    Open(TAppTestRig::kThreeAccessPoints, [](TNastaveni&) {
        QDir().mkpath(ProgramPath(QStringLiteral("lng")));
        QFile::copy(QStringLiteral(SKARVO_ENGLISH_LNG), ProgramPath(QStringLiteral("lng/English.lng")));
    });
    StoredRuns();
    for (QAction* item : FWindow->findChild<QMenu*>(QStringLiteral("mniJazyk"))->actions())
        if (item->text() == QStringLiteral("English"))
            item->trigger();
    ASSERT_EQ(FWindow->Language().Engine().SelLngName(), QStringLiteral("English"));
    ShowPage();
    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    QStringList cut;
    QStringList czech;
    TModalScript user;
    user.Then("fMerDet", [&](QWidget* window) {
        cut = CutTexts(window);
        const QMap<QString, QString> texts = WindowTexts(window);
        for (auto text = texts.cbegin(); text != texts.cend(); ++text)
            if (HasCzechLetters(text.value()) && !text.value().contains(QString::fromUtf8("jízda")))
                czech << text.key() + QStringLiteral(" = ") + text.value();
        static_cast<QDialog*>(window)->reject();
    });
    DoubleClickDevice(0);
    ASSERT_TRUE(WaitFor(user));
    EXPECT_TRUE(czech.isEmpty()) << czech.join('\n').toStdString();
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
}

namespace {

// An observation of a device row at plane point (X, Y) of the frame round
// N50.1 E14.4; the ratio and the time of day go into the SQL as written.
struct TSeen
{
    int Device;
    double X, Y;
    int Azimut;
    int Level;
    const char* Snr = "NULL";
    const char* Time = nullptr;
};

QPointF FramePoint(double x, double y)
{
    double lat = 0;
    double lon = 0;
    TLocalFrame(50.1, 14.4).ToDegrees({ x, y }, lat, lon);
    return { lon, lat };
}

bool NearBlack(QRgb pixel)
{
    return qRed(pixel) < 70 && qGreen(pixel) < 70 && qBlue(pixel) < 70;
}

} // namespace

// Two devices of "Ranní jízda" heard at a few places each; the popup draws
// one device's observations at a time, in the colours of their levels.
TEST_F(MeasDataWindow, TheDevicePopupDrawsADevicesCoverageTrailAndTheNextOneReplacesIt)
{
    TTileSimulator tiles;
    tiles.Start();
    OpenWithMap(tiles);
    const std::vector<TSeen> seen { { 10, 0, -300, 0, -60 }, { 10, -400, 0, -1000, -85 },
        { 10, 0, 300, 180, -45 }, { 11, 300, 300, -1000, -70 }, { 11, -400, -300, 0, -52 } };
    for (const TSeen& s : seen)
        StoredObservation(s.Device, s.X, s.Y, s.Azimut, s.Level);
    TSimpleOsmMap& map = FWindow->MapCommands().Map();
    const auto pixelOf = [&](const TSeen& s) {
        const QPointF at = FramePoint(s.X, s.Y);
        return map.PixelOf(at.x(), at.y());
    };
    ShowPage();
    FocusMeasurement(QString::fromUtf8("Ranní jízda"));
    EXPECT_FALSE(ChooseFromPopup(Page().vslDeviceList->viewport(), "mniSkrytPokryti"))
        << "nothing to hide yet";

    FocusDevice(0);
    ASSERT_TRUE(ChooseFromPopup(Page().vslDeviceList->viewport(), "mniZobrazPokryti"));
    EXPECT_EQ(FWindow->Pages().currentWidget(), &FWindow->MapCommands().Page());
    ASSERT_EQ(map.Coverage().Dots().size(), 3u);
    QImage image = map.ComposedImage();
    for (size_t i = 0; i < 3; ++i) {
        const QPoint at = pixelOf(seen[i]);
        ASSERT_TRUE(map.rect().contains(at)) << i;
        EXPECT_EQ(image.pixel(at), LevelColor(seen[i].Level).rgb()) << i;
        // Only the strongest observation (-45 dBm) is ringed.
        EXPECT_EQ(NearBlack(image.pixel(at + QPoint(9, 0))), i == 2) << i;
    }
    // The bearings point north and south; the observation without one has no tick.
    EXPECT_TRUE(NearBlack(image.pixel(pixelOf(seen[0]) + QPoint(0, -12))));
    EXPECT_TRUE(NearBlack(image.pixel(pixelOf(seen[2]) + QPoint(0, 12))));

    // The other device's trail, round the first one, replaces it.
    ShowPage();
    FocusDevice(1);
    ASSERT_TRUE(ChooseFromPopup(Page().vslDeviceList->viewport(), "mniZobrazPokryti"));
    ASSERT_EQ(map.Coverage().Dots().size(), 2u);
    image = map.ComposedImage();
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_TRUE(map.rect().contains(pixelOf(seen[i]))) << i;
        EXPECT_NE(image.pixel(pixelOf(seen[i])), LevelColor(seen[i].Level).rgb()) << i;
    }
    EXPECT_EQ(image.pixel(pixelOf(seen[3])), LevelColor(-70).rgb());
    EXPECT_EQ(image.pixel(pixelOf(seen[4])), LevelColor(-52).rgb());
    EXPECT_TRUE(NearBlack(image.pixel(pixelOf(seen[4]) + QPoint(9, 0))));

    ShowPage();
    ASSERT_TRUE(ChooseFromPopup(Page().vslDeviceList->viewport(), "mniSkrytPokryti"));
    EXPECT_FALSE(map.CoverageShown());
    image = map.ComposedImage();
    for (size_t i = 3; i < 5; ++i)
        EXPECT_NE(image.pixel(pixelOf(seen[i])), LevelColor(seen[i].Level).rgb()) << i;

    // The map's own popup takes a trail down too, and offers it only while one is drawn.
    FWindow->Pages().setCurrentWidget(&FWindow->MapCommands().Page());
    EXPECT_FALSE(ChooseFromPopup(&map, "mniSkrytPokrytiMapy")) << "no trail to hide";
    ShowPage();
    ASSERT_TRUE(ChooseFromPopup(Page().vslDeviceList->viewport(), "mniZobrazPokryti"));
    ASSERT_TRUE(ChooseFromPopup(&map, "mniSkrytPokrytiMapy"));
    EXPECT_FALSE(map.CoverageShown());
    image = map.ComposedImage();
    for (size_t i = 3; i < 5; ++i)
        EXPECT_NE(image.pixel(pixelOf(seen[i])), LevelColor(seen[i].Level).rgb()) << i;
}

// The detail window draws the observations its estimate uses: the row's, or
// every row of the MAC; the estimate stays on the map beside the trail.
TEST_F(MeasDataWindow, TheDetailWindowShowsTheCoverageOfItsScopeBesideTheEstimate)
{
    TTileSimulator tiles;
    tiles.Start();
    OpenWithMap(tiles);
    for (const auto& [x, y, azimut] : { std::tuple { 0, -300, 2 }, { -400, 0, 88 }, { 0, 500, 181 } })
        StoredObservation(10, x, y, azimut, -65);
    StoredObservation(20, 350, 0, -270, -40);
    TSimpleOsmMap& map = FWindow->MapCommands().Map();
    const QString mac = QStringLiteral("00:0C:42:00:00:01");
    CheckDetailWindow([&](QWidget* window) {
        auto* detail = static_cast<TfMerDet*>(window);
        auto* box = window->findChild<TEstimateBox*>(QStringLiteral("grpOdhadPolohy"));
        ASSERT_NE(box, nullptr);
        box->btnOdhadNaMapu->click();
        detail->btnPokrytiNaMapu->click();
        ASSERT_EQ(map.Coverage().Dots().size(), 3u);
        EXPECT_FALSE(EstimateObjects(mac, QStringLiteral("bod")).empty());

        box->chkOdhadVsechnaMereni->click();
        detail->btnPokrytiNaMapu->click();
        ASSERT_EQ(map.Coverage().Dots().size(), 4u);
        const QPointF strongest = FramePoint(350, 0);
        const QPoint at = map.PixelOf(strongest.x(), strongest.y());
        const QImage image = map.ComposedImage();
        EXPECT_EQ(image.pixel(at), LevelColor(-40).rgb());
        EXPECT_TRUE(NearBlack(image.pixel(at + QPoint(9, 0))));

        detail->btnSkrytPokryti->click();
        EXPECT_FALSE(map.CoverageShown());
        EXPECT_FALSE(EstimateObjects(mac, QStringLiteral("bod")).empty()) << "the estimate stays";
    });
}

// Device row 10 heard three times a minute apart (the radio gave a ratio
// twice), row 20 once; pointing at a level shows its place on the trail.
TEST_F(MeasDataWindow, TheDetailWindowPlotsTheLevelsOfItsMeasurementAndRingsThePointedOne)
{
    TTileSimulator tiles;
    tiles.Start();
    OpenWithMap(tiles);
    const std::vector<TSeen> seen { { 10, 0, -300, kNoAzimuth, -60, "30", "10:00:00" },
        { 10, -400, 0, kNoAzimuth, -72, "NULL", "10:01:00" },
        { 10, 0, 500, kNoAzimuth, -50, "41", "10:02:00" },
        { 20, 350, 0, kNoAzimuth, -40, "NULL", "11:00:00" } };
    for (const TSeen& s : seen) {
        const QPointF at = FramePoint(s.X, s.Y);
        Sql(QStringLiteral(
            "INSERT INTO zaznamy (mac_id, azimut, z_level, z_snr, z_date, z_time, z_lat, z_long, "
            "z_lat_char, z_long_char) VALUES (%1, %2, %3, %4, '2024-05-01', '%5', %6, %7, 'N', 'E')")
                .arg(s.Device)
                .arg(s.Azimut)
                .arg(s.Level)
                .arg(QString::fromLatin1(s.Snr), QString::fromLatin1(s.Time))
                .arg(at.y(), 0, 'f', 9)
                .arg(at.x(), 0, 'f', 9));
    }
    TSimpleOsmMap& map = FWindow->MapCommands().Map();
    CheckDetailWindow([&](QWidget* window) {
        auto* detail = static_cast<TfMerDet*>(window);
        TLevelPlot* plot = detail->chrPrubehUrovne;
        ASSERT_EQ(plot->LevelSeries()->count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(plot->LevelSeries()->at(i).y(), seen[size_t(i)].Level) << i;
        EXPECT_EQ(plot->SnrSeries()->count(), 2);
        // Without bearings the estimate is the centre of the strongest places.
        EXPECT_EQ(plot->DistanceSeries()->count(), 3);

        detail->btnPokrytiNaMapu->click();
        // The pointer comes into the plot and rests on the last level point.
        const QPoint onPoint = plot->mapFromScene(plot->chart()->mapToPosition(plot->LevelSeries()->at(2)));
        for (const QPoint& at : { QPoint(2, 2), onPoint }) {
            QMouseEvent move(QEvent::MouseMove, at, plot->viewport()->mapToGlobal(at), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(plot->viewport(), &move);
        }
        ASSERT_GE(map.Coverage().Highlight(), 0);
        const TCoverageDot& ringed = map.Coverage().Dots()[size_t(map.Coverage().Highlight())];
        EXPECT_EQ(ringed.Level, -50);
        const QRgb ring = map.ComposedImage().pixel(map.PixelOf(ringed.Lon, ringed.Lat) + QPoint(13, 0));
        EXPECT_TRUE(qRed(ring) > 180 && qGreen(ring) < 60 && qBlue(ring) < 60);

        auto* measurement = detail->cbbMeasurementName;
        measurement->setCurrentIndex(measurement->currentIndex() == 0 ? 1 : 0);
        ASSERT_EQ(plot->LevelSeries()->count(), 1);
        EXPECT_EQ(plot->LevelSeries()->at(0).y(), -40);
        EXPECT_EQ(plot->SnrSeries()->count(), 0);
    });
}

// Two devices heard in one place on 5180 MHz, one of them also on 2412 MHz
// elsewhere and once on 5180 MHz a year before; the grid of the 5 GHz band
// in May 2024 colours the shared place's cell by its strongest level, or by
// its two devices, and leaves the other places' cells empty.
TEST_F(MeasDataWindow, TheMapPopupShowsTheBandsOccupancyInTheView)
{
    TTileSimulator tiles;
    tiles.Start();
    OpenWithMap(tiles);
    StoredOnBand(10, 0, 0, 5180, -40, "2024-05-01");
    StoredOnBand(11, 0, 0, 5180, -70, "2024-05-02");
    StoredOnBand(11, 300, 300, 2412, -30, "2024-05-02");
    StoredOnBand(10, -300, 300, 5180, -35, "2023-05-01");
    TSimpleOsmMap& map = Map();
    ShowMapAtFrame();
    const auto near = [](const QColor& seen, const QColor& wanted) {
        return seen.alpha() > 100 && std::abs(seen.red() - wanted.red()) <= 2
            && std::abs(seen.green() - wanted.green()) <= 2 && std::abs(seen.blue() - wanted.blue()) <= 2;
    };

    ASSERT_TRUE(ShowOccupancy(0));
    ASSERT_EQ(map.Occupancy().Grid().Cells.size(), 1u);
    EXPECT_TRUE(near(CellColour(0, 0), LevelColor(-40))) << CellColour(0, 0).name().toStdString();
    EXPECT_EQ(CellColour(300, 300).alpha(), 0) << "another band";
    EXPECT_EQ(CellColour(-300, 300).alpha(), 0) << "another year";

    ASSERT_TRUE(ShowOccupancy(1));
    const QColor twoDevices = OccupancyColor({ 0, 0, 0, 2 }, TOccupancyMeasure::DeviceCount);
    EXPECT_TRUE(near(CellColour(0, 0), twoDevices)) << CellColour(0, 0).name().toStdString();

    // A new view gets its own grid.
    map.ShowMap(14.4, 50.1, 17);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !OccupancyCommand().Busy() && map.Occupancy().Grid().Area.CellLon > 0
                && map.Occupancy().Grid().Area.West == OccupancyArea(map.Viewport()).West;
        },
        10000));
    EXPECT_TRUE(near(CellColour(0, 0), twoDevices));

    EXPECT_TRUE(ChooseFromPopup(&map, "mniSkrytObsazenost"));
    EXPECT_TRUE(map.Occupancy().Empty());
}


// The user turns the wheel twice while the grid of the first view is being
// computed: the grid of the view passed over is never drawn, the last one's is.
TEST_F(MeasDataWindow, TheOccupancyGridOfAViewPassedOverIsNotDrawn)
{
    TTileSimulator tiles;
    tiles.Start();
    OpenWithMap(tiles);
    StoredOnBand(10, 0, 0, 5180, -40, "2024-05-01");
    ShowMapAtFrame();
    ASSERT_TRUE(ShowOccupancy(0));

    ZoomInByWheel();
    const TOccupancyArea passed = OccupancyArea(Map().Viewport());
    ASSERT_TRUE(OccupancyCommand().Busy());
    ZoomInByWheel();
    const TOccupancyArea last = OccupancyArea(Map().Viewport());
    ASSERT_FALSE(SameArea(passed, last));
    bool passedDrawn = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            passedDrawn = passedDrawn || SameArea(Map().Occupancy().Grid().Area, passed);
            return !OccupancyCommand().Busy() && SameArea(Map().Occupancy().Grid().Area, last);
        },
        10000));
    EXPECT_FALSE(passedDrawn);
    ASSERT_EQ(Map().Occupancy().Grid().Cells.size(), 1u);
    EXPECT_EQ(CellColour(0, 0).rgb(), LevelColor(-40).rgb());
}

// The grid's query fails (the observations have lost a column the query
// reads): the user is told, the grid drawn before is taken down, and the
// popup goes on working once the database answers again.
TEST_F(MeasDataWindow, AnOccupancyThatCannotBeComputedIsReportedAndLeavesNothingDrawn)
{
    TTileSimulator tiles;
    tiles.Start();
    OpenWithMap(tiles);
    StoredOnBand(10, 0, 0, 5180, -40, "2024-05-01");
    ShowMapAtFrame();
    ASSERT_TRUE(ShowOccupancy(0));
    ASSERT_EQ(CellColour(0, 0).rgb(), LevelColor(-40).rgb());

    Sql("ALTER TABLE zaznamy ALTER COLUMN z_long_char TO z_long_side");
    ZoomInByWheel();
    const QString failed = QString::fromUtf8("Obsazenost pásma se nepodařilo spočítat!");
    ASSERT_TRUE(QTest::qWaitFor([&] { return FBoxes.SawText(failed); }, 10000))
        << FBoxes.Seen().join(u'\n').toStdString();
    EXPECT_EQ(FBoxes.Seen().filter(failed).size(), 1);
    EXPECT_TRUE(Map().Occupancy().Empty());
    EXPECT_EQ(CellColour(0, 0).alpha(), 0);
    EXPECT_FALSE(ChooseFromPopup(&Map(), "mniSkrytObsazenost")) << "nothing left to hide";

    Sql("ALTER TABLE zaznamy ALTER COLUMN z_long_side TO z_long_char");
    ASSERT_TRUE(ShowOccupancy(0));
    EXPECT_TRUE(SameArea(Map().Occupancy().Grid().Area, OccupancyArea(Map().Viewport())));
    EXPECT_EQ(CellColour(0, 0).rgb(), LevelColor(-40).rgb());
}

// The user restores a backup from the Program menu while the grid of a new
// view is being computed from many observations: the computation ends before
// the database closes (the restore replaces the file it reads), nothing of it
// is drawn, and the grid of the restored database follows without a word.
TEST_F(MeasDataWindow, ARestoreStopsTheOccupancyComputationAndTheRestoredDatabaseGetsItsGrid)
{
    TTileSimulator tiles;
    tiles.Start();
    OpenWithMap(tiles);
    StoredOnBand(10, 0, 0, 5180, -40, "2024-05-01");
    FBoxes.AnswerFileDialog(FRig->Folder.filePath("zaloha"));
    Trigger("mniVytvoreniZalohy");
    ASSERT_TRUE(FBoxes.SawText(QString::fromUtf8("Databáze byla úspěšně zálohována!")))
        << FBoxes.Seen().join(u'\n').toStdString();
    // After the backup: 60,000 observations of row 10 on a raster north of the centre.
    TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
    transaction.ExecuteImmediate(
        "EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 60000) DO BEGIN "
        "INSERT INTO zaznamy (mac_id, freq, z_level, z_date, z_lat, z_long, z_lat_char, z_long_char) "
        "VALUES (10, 5180, -50 - MOD(:i, 40), '2024-05-10', 50.1003 + MOD(:i, 300) * 0.000002, "
        "14.4 + (:i / 300) * 0.000003, 'N', 'E'); i = i + 1; END END");
    CommitWork(&transaction, false);
    ShowMapAtFrame();
    ASSERT_TRUE(ShowOccupancy(0));
    ASSERT_GT(Map().Occupancy().Grid().Cells.size(), 1u);

    ZoomInByWheel();
    ASSERT_TRUE(OccupancyCommand().Busy());
    FBoxes.Answer(QString::fromUtf8("Pokračovat v obnovení databáze?"), QString::fromUtf8("Ano"));
    FBoxes.AnswerFileDialog(FRig->Folder.filePath("zaloha.dbb"));
    Trigger("mniNacteniZalohy");
    ASSERT_TRUE(FBoxes.SawText(QString::fromUtf8("Databáze byla úspěšně obnovena ze zálohy!")))
        << FBoxes.Seen().join(u'\n').toStdString();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !OccupancyCommand().Busy() && !Map().Occupancy().Empty()
                && SameArea(Map().Occupancy().Grid().Area, OccupancyArea(Map().Viewport()));
        },
        10000));
    ASSERT_EQ(Map().Occupancy().Grid().Cells.size(), 1u);
    EXPECT_EQ(CellColour(0, 0).rgb(), LevelColor(-40).rgb());
    EXPECT_FALSE(FBoxes.SawText(QString::fromUtf8("Obsazenost pásma"))) << FBoxes.Seen().join(u'\n').toStdString();
}
