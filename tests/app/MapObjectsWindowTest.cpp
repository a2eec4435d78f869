/*
 * GoogleTest cases that drive the main window's map page through menu actions, dialogs and
 * keyboard shortcuts, then check map objects, settings, files in the test folder and pixels of the
 * composed map image. The MapObjectsWindow fixture starts the tile simulator before opening the
 * window, so the map's tile URL points at it, and then looks up the map widget. WithDialog queues
 * a zero-delay timer that handles the modal dialog which the open callback brings up; handlers can
 * nest, each scheduling the next dialog's timer. TListSource feeds fixed rows to AddSearchResults
 * and can throw a database error at a chosen row.
 */
#include "TMainWindowFixture.h"
#include "TTileSimulator.h"
#include "app/widgets/TMapCommands.h"
#include "app/widgets/TMapObjectCommands.h"
#include "database/fb/FbError.h"
#include "map/IMapPointSource.h"
#include "map/TMapDraw.h"
#include "map/widgets/TCoordinateField.h"
#include "map/widgets/TSimpleOsmMap.h"
#include "map/widgets/TfDrawAdd.h"
#include "map/widgets/TfMapDraw.h"
#include "map/widgets/TfMapPoint.h"
#include "map/widgets/TfPOIAdd.h"
#include "map/widgets/TfPoi.h"
#include "measurement/WatchDeviceList.h"
#include "measurement/widgets/WatchListPanel.h"
#include "measurement/widgets/WatchListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace {

// MAC of the watched device in two tests; the first test looks it up both lowercased and as
// written.
const QString kHeardMac = QStringLiteral("4C:5E:0C:80:00:11");

// Fixture whose tests call OpenWithMap before touching FMap, which stays null until then.
class MapObjectsWindow : public TMainWindowFixture
{
protected:
    // The tile simulator is started before Open so its URL template is ready when the settings are
    // filled; adjust runs after the fixture's own values, so a test can override even the tile URL
    // or the GPS flag.
    void OpenWithMap(const std::function<void(TNastaveni&)>& adjust = {})
    {
        FTiles.Start();
        Open(TAppTestRig::kThreeAccessPoints, [&](TNastaveni& settings) {
            settings.OsmMapUrl = FTiles.UrlTemplate();
            settings.MapShowGps = false;
            if (adjust)
                adjust(settings);
        });
        FMap = FWindow->findChild<TSimpleOsmMap*>(QStringLiteral("osmMapa"));
        // A failed ASSERT here ends only this helper, not the calling test.
        ASSERT_NE(FMap, nullptr);
    }
    // Lists the popup menu's action texts in order; separator actions have empty text, which is
    // why the expected lists hold QString() entries.
    QStringList MenuTexts() const
    {
        QStringList texts;
        for (QAction* action : FMap->findChild<QMenu*>(QStringLiteral("pmMapa"))->actions())
            texts << action->text();
        return texts;
    }
    // Runs the action while a modal dialog of that name is handled.
    template <typename TDialog>
    void WithDialog(const QString& name, const std::function<void(TDialog*)>& handle, const std::function<void()>& open)
    {
        // The timer fires at the first event processing, which is expected to be the modal loop of
        // the dialog opened inside open(); if events run before the dialog shows, no modal widget
        // is found and the ASSERT fails.
        bool handled = false;
        QTimer::singleShot(0, [&] {
            // qobject_cast yields null when there is no active modal widget or it is of another
            // type.
            auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
            // A failed ASSERT returns only from this lambda, leaving handled false for the check
            // after open().
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), name);
            handle(dialog);
            handled = true;
        });
        // For a modal dialog this call returns only after the handler closes it, which is why
        // every handler ends with a save or cancel click.
        open();
        // Reports a dialog that never appeared, or a handler that stopped at a failed ASSERT.
        EXPECT_TRUE(handled);
    }

    TTileSimulator FTiles;
    TSimpleOsmMap* FMap = nullptr;
};

// Rows as a search gives them; with failAt, reading that row fails as a
// lost database connection does.
class TListSource : public IMapPointSource
{
public:
    // The default failAt of -1 never equals a row index, so every row is read.
    explicit TListSource(QList<TMapPointRecord> rows, qsizetype failAt = -1)
        : FRows(std::move(rows))
        , FFailAt(failAt)
    {
    }
    // Counts every row, including those at or past failAt that are never handed out.
    int Count() const override { return int(FRows.size()); }
    // The failure check comes before the end check, so failAt equal to the row count throws
    // instead of returning false. Example: two rows with failAt 1 give row 0, then throw; FNext is
    // not advanced on the throw, so later calls throw again.
    bool Next(TMapPointRecord& record) override
    {
        if (FNext == FFailAt)
            throw TFbError(QStringLiteral("connection lost"));
        if (FNext >= FRows.size())
            return false;
        record = FRows[FNext++];
        return true;
    }

private:
    QList<TMapPointRecord> FRows;
    qsizetype FFailAt;
    // Index of the next row Next hands out.
    qsizetype FNext = 0;
};

} // namespace

// Adds a watched device with a position, shows it from the watch list panel and checks its green
// dot, then scans until the device is caught and checks that the dot is gone.
TEST_F(MapObjectsWindow, AWatchedDeviceIsOnTheMapShownByItsButtonAndHiddenWhenCaught)
{
    // With auto-hide on, catching the device hides its point; colour 00C000 has green 0xC0 = 192
    // and red and blue 0, so it passes the green pixel test below.
    OpenWithMap([](TNastaveni& settings) {
        settings.WatchListAutoHide = true;
        settings.MapPointColorHex = QStringLiteral("00C000");
    });
    WatchDeviceList& watch = FWindow->WatchList();
    TWatchRlanDevice wanted;
    wanted.Mac = kHeardMac;
    wanted.StrLat = QStringLiteral("50.0823N");
    wanted.StrLon = QStringLiteral("14.4205E");
    // Adding a device with coordinates puts a visible general point on the map straight away.
    watch.AddWatchToList(wanted);
    const TMapObject* point = FMap->FindMapObject(kHeardMac.toLower());
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->Visible);
    EXPECT_EQ(point->Kind, mokGeneral);

    // "Zobraz na mapě": the map page, zoom 17 centred on the device, its dot drawn there.
    auto* panel = FWindow->findChild<WatchListPanel*>(QStringLiteral("WatchListPanel"));
    ASSERT_NE(panel, nullptr);
    panel->List()->selectRow(0);
    // Both the selection and the current index are set before the button's enabled state is
    // checked.
    panel->List()->setCurrentIndex(panel->List()->model()->index(0, 0));
    auto* show = panel->findChild<QPushButton*>(QStringLiteral("btnShowOnMap"));
    ASSERT_TRUE(show->isEnabled());
    show->click();
    EXPECT_EQ(FWindow->Pages().currentWidget(), &FWindow->MapCommands().Page());
    EXPECT_EQ(FMap->Zoom(), 17);
    EXPECT_DOUBLE_EQ(FMap->CenterPoint().LatDec, 50.0823);
    // PixelOf takes longitude first, then latitude.
    const QPoint centre = FMap->PixelOf(14.4205, 50.0823);
    // The pixel 5 below the point's own pixel is where the dot is sampled; later tests use the
    // same offset.
    const QColor dot = FMap->ComposedImage().pixelColor(centre + QPoint(0, 5));
    EXPECT_TRUE(dot.green() > 150 && dot.red() < 60 && dot.blue() < 60) << dot.name().toStdString();

    // Caught during the scan with auto-hide on: the point is hidden.
    StartScan();
    // The scan must hear the device within 15000 ms for its Catched flag to be set.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return watch.Device(0).Catched; }, 15000));
    EXPECT_FALSE(FMap->FindMapObject(kHeardMac)->Visible);
    const QColor after = FMap->ComposedImage().pixelColor(centre + QPoint(0, 5));
    // The same pixel must no longer pass the green test once the point is hidden.
    EXPECT_FALSE(after.green() > 150 && after.red() < 60 && after.blue() < 60);
}

TEST_F(MapObjectsWindow, TogglesClearingAndFavouritePointsFromTheFolder)
{
    // Set inside the callback, so the ASSERT after opening shows the callback ran; the .poi file
    // is written there, during Open.
    TestProgramFolder* folder = nullptr;
    OpenWithMap([&](TNastaveni& settings) {
        settings.ShowPoiPoints = true;
        settings.MapMergePoints = true;
        settings.MapShowPointCaption = true;
        folder = &FRig->Folder;
        FRig->Folder.writeFile(QStringLiteral("poi/Home.poi"),
            "\r\n0\r\n6\r\nFF8000\r\n49,88\r\n15,37\r\nHome\r\nnear\r\n1\r\n");
    });
    ASSERT_NE(folder, nullptr);
    // The file's point is found under its name, as a POI, with its caption built from name and
    // description.
    const TMapObject* home = FMap->FindMapObject(QStringLiteral("Home"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Kind, mokPOI);
    EXPECT_EQ(home->Caption(), QStringLiteral("Home - near"));
    EXPECT_EQ(home->Radius, 6);

    // With captions and merging on, the menu offers to hide captions and to show points
    // separately; with GPS off, it offers to show the GPS position.
    EXPECT_EQ(MenuTexts(),
        (QStringList { QString::fromUtf8("Kopírovat do schránky [CTRL + C]"), QString(),
            QString::fromUtf8("Přidat azimut"), QString::fromUtf8("Vymaž azimuty"), QString(),
            QString::fromUtf8("Zobraz polohu GPS [CTRL + G]"),
            QString::fromUtf8("Skryj popisky bodů [CTRL + L]"),
            QString::fromUtf8("Zobrazit body samostatně [CTRL + M]"), QString(),
            QString::fromUtf8("Vymaž všechny body v mapě"), QString::fromUtf8("Skrýt pokrytí"), QString(),
            QString::fromUtf8("Kešování mapy [CTRL + D]"), QString::fromUtf8("Vyčistit keš paměť"),
            QString::fromUtf8("Exportovat výřez do MBTiles..."), QString(),
            QString::fromUtf8("Obsazenost pásma..."), QString::fromUtf8("Skrýt obsazenost pásma") }));
    EXPECT_TRUE(FMap->MergeMapObject());
    FWindow->Pages().setCurrentWidget(&FWindow->MapCommands().Page());
    FWindow->activateWindow();
    // The shortcuts reach the map only in an active window with the map focused.
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    FMap->setFocus();
    QTest::keyClick(FMap, Qt::Key_L, Qt::ControlModifier);
    QTest::keyClick(FMap, Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(FMap->ShowObjectsLabel());
    EXPECT_FALSE(FMap->MergeMapObject());
    // Each toggle is written back to the settings as well as to the map.
    EXPECT_FALSE(FWindow->Nastaveni().MapShowPointCaption);
    EXPECT_FALSE(FWindow->Nastaveni().MapMergePoints);
    // After the toggles, both menu items offer the opposite action.
    EXPECT_TRUE(MenuTexts().contains(QString::fromUtf8("Zobraz popisky bodů [CTRL + L]")));
    EXPECT_TRUE(MenuTexts().contains(QString::fromUtf8("Slučovat blízké body [CTRL + M]")));

    // Clearing the points leaves the favourite point.
    FMap->AddMapObject(QStringLiteral("aa:bb"), 49.9, 15.4, QStringLiteral("x"), Qt::red, true, 10, mokGeneral);
    // Trigger runs a menu action by its object name.
    Trigger("mniVymazBody");
    EXPECT_EQ(FMap->FindMapObject(QStringLiteral("aa:bb")), nullptr);
    EXPECT_NE(FMap->FindMapObject(QStringLiteral("Home")), nullptr);
}

TEST_F(MapObjectsWindow, AnAzimuthLineIsSavedShownAndClearedOnlyAfterYes)
{
    OpenWithMap([](TNastaveni& settings) { settings.ShowMapDrawings = true; });
    WithDialog<TfDrawAdd>(
        QStringLiteral("TfDrawAdd"),
        [](TfDrawAdd* dialog) {
            dialog->SetLatitudeText(QStringLiteral("N49.9"));
            dialog->SetLongitudeText(QStringLiteral("E15.4"));
            // While the name is untouched, it is filled from the azimuth, here giving "- 0".
            dialog->edtAzimut->setText(QStringLiteral("0"));
            EXPECT_EQ(dialog->edtNazev->text(), QStringLiteral("- 0"));
            // Typing over the name stops it following; the azimuth changed afterwards, written
            // with a decimal comma, leaves the typed name alone.
            dialog->edtNazev->selectAll();
            QTest::keyClicks(dialog->edtNazev, QStringLiteral("k vysilaci"));
            dialog->edtAzimut->setText(QStringLiteral("0,0"));
            EXPECT_EQ(dialog->edtNazev->text(), QStringLiteral("k vysilaci")) << "typed: no longer follows";
            ASSERT_TRUE(dialog->btnUlozit->isEnabled());
            dialog->btnUlozit->click();
        },
        [&] { Trigger("mniPridatAzimut"); });
    const QStringList files = QDir(FRig->Folder.filePath(QStringLiteral("draw"))).entryList(QDir::Files);
    // The drawing is saved as the line's name plus .drw in the draw folder.
    ASSERT_EQ(files, QStringList { QStringLiteral("k vysilaci.drw") });
    const TMapObject* line = FMap->FindMapObject(QStringLiteral("k vysilaci"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->DrawKind, modkLine);
    EXPECT_EQ(line->Angle, 270) << "azimuth 0 points north";
    // The last azimuth is kept in the settings with a decimal point, although it was typed with a
    // comma.
    EXPECT_EQ(FWindow->Nastaveni().MapDrawAzimut, QStringLiteral("0.0"));

    const QString question = QString::fromUtf8("Opravdu chceš smazat všechny azimuty");
    // The preset answer No must leave both the map line and its file in place; the later Yes
    // removes both.
    FBoxes.Answer(question, QString::fromUtf8("Ne"));
    Trigger("mniVymazAzimuty");
    EXPECT_TRUE(FBoxes.SawText(question));
    EXPECT_NE(FMap->FindMapObject(QStringLiteral("k vysilaci")), nullptr);
    EXPECT_TRUE(QFile::exists(FRig->Folder.filePath(QStringLiteral("draw/k vysilaci.drw"))));
    FBoxes.Answer(question, QString::fromUtf8("Ano"));
    Trigger("mniVymazAzimuty");
    EXPECT_EQ(FMap->FindMapObject(QStringLiteral("k vysilaci")), nullptr);
    EXPECT_FALSE(QFile::exists(FRig->Folder.filePath(QStringLiteral("draw/k vysilaci.drw"))));
}

TEST_F(MapObjectsWindow, RowsOfASearchGoOntoTheMapInTheChosenLook)
{
    OpenWithMap();
    // Three rows: two with positions and one whose coordinates are kGeodesyFailure, which is still
    // added but without a position.
    TListSource rows({ { QStringLiteral("00:0C:42:1A:2B:01"), QStringLiteral("obec-sever"), 49.88, 15.37, -60, 5180 },
        { QStringLiteral("00:0C:42:1A:2B:02"), QStringLiteral("obec-jih"), 49.87, 15.38, -70, 5220 },
        { QStringLiteral("00:0C:42:1A:2B:03"), QStringLiteral("bez-polohy"), kGeodesyFailure, kGeodesyFailure, -70,
            5220 } });
    bool added = false;
    WithDialog<TfMapPoint>(
        QStringLiteral("TfMapPoint"),
        [](TfMapPoint* dialog) {
            // The size chosen in the dialog becomes each point's radius and the MapPointSize
            // setting.
            dialog->pnlVzhled->speVelikost->setValue(7);
            dialog->btnPridat->click();
        },
        [&] { added = FWindow->MapCommands().Objects().AddSearchResults(rows, FWindow.get()); });
    EXPECT_TRUE(added);
    EXPECT_EQ(FWindow->Nastaveni().MapPointSize, 7);
    // The first row is looked up lowercased; the third is looked up as written.
    const TMapObject* north = FMap->FindMapObject(QStringLiteral("00:0c:42:1a:2b:01"));
    ASSERT_NE(north, nullptr);
    EXPECT_EQ(north->Caption(), QStringLiteral("obec-sever"));
    EXPECT_EQ(north->Radius, 7);
    // No null check here: the ASSERT above only covers the first row.
    EXPECT_FALSE(FMap->FindMapObject(QStringLiteral("00:0C:42:1A:2B:03"))->HasPosition());

    // Called without WithDialog: with no rows, only the message box is expected, not the point
    // dialog, and false is returned.
    TListSource none({});
    EXPECT_FALSE(FWindow->MapCommands().Objects().AddSearchResults(none, FWindow.get()));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Není co přidávat do mapy!")));
}

TEST_F(MapObjectsWindow, ADatabaseErrorWhileSearchRowsAreAddedLeavesAMapThatPaints)
{
    OpenWithMap([](TNastaveni& settings) { settings.MapPointColorHex = QStringLiteral("00C000"); });
    FWindow->Pages().setCurrentWidget(&FWindow->MapCommands().Page());
    // Shows zoom 12 at the first row's position, longitude first, so its pixel lies on screen.
    FMap->ShowMap(15.37, 49.88, 12);
    // failAt 1: row 0 is read, and reading row 1 throws.
    TListSource rows(
        { { QStringLiteral("00:0C:42:1A:2B:01"), QStringLiteral("obec-sever"), 49.88, 15.37, -60, 5180 },
            { QStringLiteral("00:0C:42:1A:2B:02"), QStringLiteral("obec-jih"), 49.87, 15.38, -70, 5220 } },
        1);
    WithDialog<TfMapPoint>(
        QStringLiteral("TfMapPoint"), [](TfMapPoint* dialog) { dialog->btnPridat->click(); },
        [&] {
            // The error escapes AddSearchResults after the point dialog has been accepted.
            EXPECT_THROW(FWindow->MapCommands().Objects().AddSearchResults(rows, FWindow.get()), TFbError);
        });
    ASSERT_NE(FMap->FindMapObject(QStringLiteral("00:0C:42:1A:2B:01")), nullptr);
    // The row read before the failure is drawn.
    const QColor dot = FMap->ComposedImage().pixelColor(FMap->PixelOf(15.37, 49.88) + QPoint(0, 5));
    // The map still paints after the exception, with the row read before it drawn as a green dot.
    EXPECT_TRUE(dot.green() > 150 && dot.red() < 60 && dot.blue() < 60) << dot.name().toStdString();
}

TEST_F(MapObjectsWindow, FavouritePointsListedAddedAndDeletedFromTheMenu)
{
    OpenWithMap();
    // Runs inside the TfPoi handler, so the add dialog opens nested in the list dialog.
    const auto addHome = [&](TfPoi* list) {
        WithDialog<TfPOIAdd>(
            QStringLiteral("TfPOIAdd"),
            [](TfPOIAdd* point) {
                // Saving stays disabled until a position and a name are entered.
                EXPECT_FALSE(point->btnUlozit->isEnabled());
                // A latitude with a decimal comma is accepted; the check after saving expects
                // 49.88.
                point->SetLatitudeText(QStringLiteral("N49,88"));
                point->SetLongitudeText(QStringLiteral("E15.37"));
                point->edtNazev->setText(QStringLiteral("Home"));
                point->edtPopis->setText(QStringLiteral("garage"));
                ASSERT_TRUE(point->btnUlozit->isEnabled());
                point->btnUlozit->click();
            },
            [&] { list->btnPridej->click(); });
        // Right after adding, no row is selected, so editing is disabled.
        EXPECT_FALSE(list->btnUprav->isEnabled()) << "nothing selected";
        // The click toggles showing favourite points, off by default here; the settings check
        // after the dialog expects it on.
        list->chkZobrazovat->click();
        list->btnUlozit->click();
    };
    WithDialog<TfPoi>(QStringLiteral("TfPoi"), addHome, [&] { Trigger("mniSeznamBodu"); });
    EXPECT_TRUE(QFile::exists(FRig->Folder.filePath(QStringLiteral("poi/Home.poi"))));
    EXPECT_TRUE(FWindow->Nastaveni().ShowPoiPoints);
    const TMapObject* home = FMap->FindMapObject(QStringLiteral("Home"));
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(home->Kind, mokPOI);
    EXPECT_EQ(home->Caption(), QStringLiteral("Home - garage"));
    EXPECT_DOUBLE_EQ(home->LatDec(), 49.88);

    // Deleting asks; on Yes the file goes with "Uložit", and the point leaves the map.
    FBoxes.Answer(QString::fromUtf8("Opravdu chceš smazat vybraný bod?"), QString::fromUtf8("Ano"));
    WithDialog<TfPoi>(
        QStringLiteral("TfPoi"),
        [](TfPoi* list) {
            ASSERT_EQ(list->vslSeznam->model()->rowCount(), 1);
            list->vslSeznam->selectRow(0);
            ASSERT_TRUE(list->btnSmaz->isEnabled());
            list->btnSmaz->click();
            // The row leaves the list at once.
            EXPECT_EQ(list->vslSeznam->model()->rowCount(), 0);
            list->btnUlozit->click();
        },
        [&] { Trigger("mniSeznamBodu"); });
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Opravdu chceš smazat vybraný bod?")));
    EXPECT_FALSE(QFile::exists(FRig->Folder.filePath(QStringLiteral("poi/Home.poi"))));
    EXPECT_EQ(FMap->FindMapObject(QStringLiteral("Home")), nullptr);
}

TEST_F(MapObjectsWindow, AFavouriteDotKeepsNoPictureAndAnUnreadablePointColourIsRed)
{
    OpenWithMap([&](TNastaveni& settings) {
        // The picture is written during Open, so the settings point to an existing file; the
        // colour text is not hex.
        QImage picture(8, 8, QImage::Format_ARGB32);
        picture.fill(Qt::yellow);
        ASSERT_TRUE(picture.save(FRig->Folder.filePath(QStringLiteral("bod.png"))));
        settings.MapPointImgPath = FRig->Folder.filePath(QStringLiteral("bod.png"));
        settings.MapPointColorHex = QStringLiteral("nevim");
    });
    // The stored picture unticked; or unticked, ticked again and the picker cancelled.
    const struct
    {
        const char* Name;
        bool TickAgain;
    } cases[] = { { "Tecka", false }, { "Zruseno", true } };
    for (const auto& c : cases) {
        const QString name = QString::fromLatin1(c.Name);
        const auto addDot = [&](TfPoi* list) {
            WithDialog<TfPOIAdd>(
                QStringLiteral("TfPOIAdd"),
                [&](TfPOIAdd* point) {
                    QCheckBox* picture = point->pnlVzhled->chkObrazek;
                    // The box starts ticked because the settings give a picture path.
                    ASSERT_TRUE(picture->isChecked());
                    picture->click();
                    if (c.TickAgain)
                        picture->click();
                    EXPECT_FALSE(picture->isChecked());
                    // In both cases the unreadable setting yields red as the point's colour.
                    EXPECT_EQ(point->Style().Color, QColor(255, 0, 0));
                    point->SetLatitudeText(QStringLiteral("N49.88"));
                    point->SetLongitudeText(QStringLiteral("E15.37"));
                    point->edtNazev->setText(name);
                    point->btnUlozit->click();
                },
                [&] { list->btnPridej->click(); });
            list->btnUlozit->click();
        };
        WithDialog<TfPoi>(QStringLiteral("TfPoi"), addDot, [&] { Trigger("mniSeznamBodu"); });
        QFile file(FRig->Folder.filePath(QStringLiteral("poi/%1.poi").arg(name)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.Name;
        const QStringList lines
            = QString::fromUtf8(file.readAll()).remove(QChar(0xFEFF)).split(QStringLiteral("\r\n"));
        // At least nine lines must exist before single lines are indexed.
        ASSERT_GE(lines.size(), 9) << c.Name;
        EXPECT_EQ(lines[0].trimmed(), QString()) << c.Name << ": no picture path";
        EXPECT_EQ(lines[1].trimmed(), QStringLiteral("0")) << c.Name;
        EXPECT_EQ(lines[3].trimmed(), QStringLiteral("FF0000")) << c.Name;
    }

    // A watched device's dot (no picture now) takes the same colour.
    FWindow->Nastaveni().MapPointImgPath.clear();
    TWatchRlanDevice wanted;
    wanted.Mac = kHeardMac;
    wanted.StrLat = QStringLiteral("50.0823N");
    wanted.StrLon = QStringLiteral("14.4205E");
    FWindow->WatchList().AddWatchToList(wanted);
    FWindow->Pages().setCurrentWidget(&FWindow->MapCommands().Page());
    FMap->ShowMap(14.4205, 50.0823, 17);
    const QColor dot = FMap->ComposedImage().pixelColor(FMap->PixelOf(14.4205, 50.0823) + QPoint(0, 5));
    // The dot passes the red test: red above 200, green and blue below 60.
    EXPECT_TRUE(dot.red() > 200 && dot.green() < 60 && dot.blue() < 60) << dot.name().toStdString();
}

TEST_F(MapObjectsWindow, ADrawingListLineOfAzimuthZeroPointsNorthAndSwitchingDrawingsOffClearsThem)
{
    OpenWithMap([](TNastaveni& settings) { settings.ShowMapDrawings = true; });
    WithDialog<TfMapDraw>(
        QStringLiteral("TfMapDraw"),
        [&](TfMapDraw* list) {
            // Nested dialogs: the drawing list opens the add dialog through its add button.
            WithDialog<TfDrawAdd>(
                QStringLiteral("TfDrawAdd"),
                [](TfDrawAdd* line) {
                    line->SetLatitudeText(QStringLiteral("N49.88"));
                    line->SetLongitudeText(QStringLiteral("E15.37"));
                    line->edtAzimut->setText(QStringLiteral("0"));
                    line->edtNazev->setText(QStringLiteral("sever"));
                    ASSERT_TRUE(line->btnUlozit->isEnabled());
                    line->btnUlozit->click();
                },
                [&] { list->btnPridej->click(); });
            list->btnUlozit->click();
        },
        [&] { Trigger("mniKresleni"); });
    TMapDraw stored;
    // Reloading the stored file gives the same angle and line kind as the map object.
    ASSERT_TRUE(stored.LoadFromFile(FRig->Folder.filePath(QStringLiteral("draw/sever.drw"))));
    EXPECT_EQ(stored.Angle, 270);
    EXPECT_EQ(stored.Druh, modkLine);
    const TMapObject* line = FMap->FindMapObject(QStringLiteral("sever"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Angle, 270);

    // Editing shows the azimuth as 360; then the drawings are switched off.
    WithDialog<TfMapDraw>(
        QStringLiteral("TfMapDraw"),
        [&](TfMapDraw* list) {
            // The list's sixth column shows 360, not 0, for the stored line.
            EXPECT_EQ(list->vslSeznam->model()->index(0, 5).data().toString(), QStringLiteral("360"));
            list->vslSeznam->selectRow(0);
            WithDialog<TfDrawAdd>(
                QStringLiteral("TfDrawAdd"),
                [](TfDrawAdd* edit) {
                    EXPECT_EQ(edit->edtAzimut->text(), QStringLiteral("360"));
                    EXPECT_EQ(edit->Nazev(), QStringLiteral("sever"));
                    // Cancelling the edit leaves the line unchanged.
                    edit->btnZrusit->click();
                },
                [&] { list->btnUprav->click(); });
            // Switching drawings off clears the setting and removes the line from the map, while
            // its file stays.
            list->chkZobrazovat->click();
            list->btnUlozit->click();
        },
        [&] { Trigger("mniKresleni"); });
    EXPECT_FALSE(FWindow->Nastaveni().ShowMapDrawings);
    EXPECT_EQ(FMap->FindMapObject(QStringLiteral("sever")), nullptr);
    EXPECT_TRUE(QFile::exists(FRig->Folder.filePath(QStringLiteral("draw/sever.drw"))));
}
