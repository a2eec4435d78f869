/*
 * Drives the search page of the main window with simulated keys and clicks against a test database
 * filled by SQL. It checks that results are split into pages of 2000 rows and that each page keeps
 * the rows of its search while other rows change. It also covers sending results to the map,
 * jumping to a device's measurement, filter and number checks with error logging, clearing after
 * empty or failed searches, translated captions and the coverage popup. The SearchWindow fixture
 * adds a committing SQL helper, a seeding helper and page accessors. Each test calls Open() first,
 * because FWindow and its database come from it.
 */
#include "../app/TMainWindowFixture.h"
#include "PopupChoice.h"
#include "TModalScript.h"
#include "TTileSimulator.h"
#include "app/widgets/TMapCommands.h"
#include "browse/widgets/TMeasDataPage.h"
#include "browse/widgets/TPageUpDown.h"
#include "browse/widgets/TSearchPage.h"
#include "core/Cp1250.h"
#include "core/ErrorLog.h"
#include "core/widgets/RowNavigationView.h"
#include "localisation/TLocalizator.h"
#include "map/LevelColors.h"
#include "map/widgets/TSimpleOsmMap.h"
#include "map/widgets/TfMapPoint.h"

#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <set>

// The page "Vyhledávat v databázi" through the main window.
namespace {

// Fixture over the main window: every helper reaches the page and the database through FWindow, so
// it needs Open() to have run.
class SearchWindow : public TMainWindowFixture
{
protected:
    // Runs one statement on the main transaction and commits it at once, so the page's next query
    // already sees the change.
    void Sql(const QString& sql)
    {
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        transaction.ExecuteImmediate(sql);
        CommitWork(&transaction, true);
    }

    // 2001 device rows of one day in measurement 1, SSIDs "net-0" ...
    void ManyRows()
    {
        Sql("INSERT INTO mereni (id, nazev, datum) VALUES (1, 'Jízda', '2024-05-01')");
        Sql("INSERT INTO mereni (id, nazev, datum) VALUES (2, 'Jiná', '2024-05-02')");
        // Loop i = 0..2000 gives ids 1..2001; the MAC ends in i padded to five digits (i = 2000
        // gives "00:0C:42:00:02000") and the SSID is 'net-' followed by i, with a position so the
        // map can place it.
        Sql("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 2001) DO BEGIN "
            "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_freq, last_date, last_lat, "
            "last_long, last_lat_char, last_long_char) VALUES (:i + 1, -1, 1, '00:0C:42:00:' || LPAD(:i, 5, '0'), "
            "'A', 'net-' || :i, 2412, '2024-05-01', 50.5, 14.25, 'N', 'E'); i = i + 1; END END");
        // One extra device, id 9000 in measurement 2, whose SSID 'other' and MAC prefix 00:1A keep
        // it out of any "net-" search.
        Sql("INSERT INTO seznam (id, ref_id, mereni_id, mac, last_ssid, last_date) VALUES (9000, -1, 2, "
            "'00:1A:00:00:00:01', 'other', '2024-05-02')");
    }

    TSearchPage& Page() { return FWindow->SearchPage(); }

    void ShowPage() { FWindow->Pages().setCurrentWidget(&Page()); }

    // Ids of the current page as a set, so a row shown on two pages can be caught by a failed
    // insert.
    std::set<int64_t> PageIds()
    {
        std::set<int64_t> ids;
        for (const TVyhledavani& row : Page().Results())
            ids.insert(row.MacDbId);
        return ids;
    }

    // Makes the given row current at column 1; the page's Up and Down handling starts from this
    // index.
    void Focus(int row)
    {
        Page().vslSearchResults->setCurrentIndex(Page().vslSearchResults->model()->index(row, 1));
    }
};

} // namespace

TEST_F(SearchWindow, ResultsComeInPagesThatNeitherRepeatNorLoseRows)
{
    Open();
    ManyRows();
    ShowPage();
    EXPECT_EQ(Page().lblSearchResultCount->text(),
        QString::fromUtf8("Seznam zařízení odpovídajících parametrům vyhledávání"));
    // With every field empty the search is refused with a warning box.
    QTest::mouseClick(Page().btnSearchRecords, Qt::LeftButton);
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Varování: Nesprávně zadané parametry pro vyhledávání!\r\nUprav parametry vyhledávání.")));

    // Upper-case "NET-" must still find the lower-case 'net-' SSIDs, and Return in the field
    // starts the search.
    QTest::keyClicks(Page().edtSsid, "NET-");
    QTest::keyClick(Page().edtSsid, Qt::Key_Return);
    // 2001 rows match and a page holds 2000, so the first page is full and the pager appears.
    ASSERT_EQ(Page().Results().size(), 2000u);
    EXPECT_TRUE(Page().lblSrchCount->isVisible());
    EXPECT_TRUE(Page().myudSearchPage->isVisible());
    // Caption reads page, page count and total: 2001 rows over 2000 per page give 2 pages.
    EXPECT_EQ(Page().lblSrchCount->text(), "1 z 2 ( 2001 )");
    EXPECT_EQ(Page().lblSearchResultCount->text(),
        QString::fromUtf8("Seznam MAC adres odpovídajících parametrům vyhledávání [2000]"));
    EXPECT_EQ(Page().vslSearchResults->model()->index(0, 9).data().toString(), QString());
    std::set<int64_t> seen = PageIds();

    // Down on the last row turns to the next page, up on its first row back.
    Focus(1999);
    // Down past the last row loads page 2, which holds the single remaining row with focus on its
    // row 0.
    QTest::keyClick(Page().vslSearchResults, Qt::Key_Down);
    ASSERT_EQ(Page().Results().size(), 1u);
    EXPECT_EQ(Page().lblSrchCount->text(), "2 z 2 ( 2001 )");
    EXPECT_EQ(Page().FocusedResult(), 0);
    for (const int64_t id : PageIds())
        EXPECT_TRUE(seen.insert(id).second) << "row " << id << " on both pages";
    // 2000 ids from page 1 plus 1 new id from page 2 give all 2001, so no row was lost.
    EXPECT_EQ(seen.size(), 2001u);
    QTest::keyClick(Page().vslSearchResults, Qt::Key_Up);
    EXPECT_EQ(Page().Results().size(), 2000u);
    // Up from row 0 of page 2 returns to page 1 with its last row, 1999, focused.
    EXPECT_EQ(Page().FocusedResult(), 1999);

    // The caption takes a page number; the arrows wrap around.
    QTest::mouseClick(Page().lblSrchCount, Qt::LeftButton);
    ASSERT_TRUE(Page().edtSearchPage->isVisible());
    EXPECT_EQ(Page().edtSearchPage->text(), "1");
    // Page 7 is beyond the 2 pages, so the page is clamped to the last page and the edit box hides
    // again.
    Page().edtSearchPage->setText("7");
    QTest::keyClick(Page().edtSearchPage, Qt::Key_Return);
    EXPECT_EQ(Page().lblSrchCount->text(), "2 z 2 ( 2001 )") << "kept within the pages";
    EXPECT_FALSE(Page().edtSearchPage->isVisible());
    QTest::mouseClick(Page().myudSearchPage->btnUp, Qt::LeftButton);
    EXPECT_EQ(Page().lblSrchCount->text(), "1 z 2 ( 2001 )");

    // Exactly 2000 rows fit on one page.
    Sql("DELETE FROM seznam WHERE id = 1");
    QTest::mouseClick(Page().btnSearchRecords, Qt::LeftButton);
    EXPECT_EQ(Page().Results().size(), 2000u);
    EXPECT_FALSE(Page().lblSrchCount->isVisible());
    EXPECT_FALSE(Page().myudSearchPage->isVisible());
}

// Another station writes while the user pages: a newer matching row comes
// in and a row of page 2 is seen again (newer date). Each page still shows
// the rows of the search in its order, none twice and none left out.
TEST_F(SearchWindow, PagesKeepTheSearchsRowsAndOrderWhileOtherRowsArrive)
{
    Open();
    Sql("INSERT INTO mereni (id, nazev, datum) VALUES (1, 'Jízda', '2024-05-01')");
    // 2500 rows whose dates fall on 50 days and times on 97 seconds, so many rows tie on date and
    // the order also relies on time and id.
    Sql("EXECUTE BLOCK AS DECLARE i INTEGER = 0; BEGIN WHILE (i < 2500) DO BEGIN "
        "INSERT INTO seznam (id, ref_id, mereni_id, mac, last_ssid, last_date, last_time) VALUES (:i + 1, -1, 1, "
        "'00:0C:42:00:' || LPAD(:i, 5, '0'), 'net-' || :i, DATEADD(MOD(:i * 7, 50) DAY TO DATE '2024-01-01'), "
        "DATEADD(MOD(:i * 13, 97) SECOND TO TIME '10:00:00')); i = i + 1; END END");
    // Expected order read straight from the table with the same keys the page is checked against:
    // date, time, then id, all descending.
    std::vector<int64_t> expected;
    {
        TFbTransaction& transaction = FWindow->Database().Connection().ibtrHlavni;
        TFbStatement query(transaction,
            "SELECT id FROM seznam ORDER BY last_date DESC, last_time DESC, id DESC");
        query.Execute();
        while (query.Fetch())
            expected.push_back(query.AsInt64("id"));
        CommitWork(&transaction, false);
    }
    const auto shown = [this] {
        std::vector<int64_t> ids;
        for (const TVyhledavani& row : Page().Results())
            ids.push_back(row.MacDbId);
        return ids;
    };
    ShowPage();
    QTest::keyClicks(Page().edtSsid, "net-");
    QTest::keyClick(Page().edtSsid, Qt::Key_Return);
    EXPECT_EQ(Page().lblSrchCount->text(), "1 z 2 ( 2500 )");
    EXPECT_EQ(shown(), std::vector<int64_t>(expected.begin(), expected.begin() + 2000));

    // A new matching row with a later date than every seeded row; a fresh query would put it
    // first.
    Sql("INSERT INTO seznam (id, ref_id, mereni_id, mac, last_ssid, last_date) VALUES (3000, -1, 1, "
        "'00:1A:00:00:00:01', 'net-new', '2025-01-01')");
    // The row at position 2100, on page 2, gets the newest date; requerying would move it onto
    // page 1.
    Sql(QStringLiteral("UPDATE seznam SET last_date = '2025-01-02' WHERE id = %1").arg(expected[2100]));
    Focus(1999);
    QTest::keyClick(Page().vslSearchResults, Qt::Key_Down);
    EXPECT_EQ(Page().lblSrchCount->text(), "2 z 2 ( 2500 )");
    // Page 2 must still be exactly positions 2000..2499 of the search's order, unaffected by the
    // insert and update above.
    EXPECT_EQ(shown(), std::vector<int64_t>(expected.begin() + 2000, expected.end()));
    QTest::keyClick(Page().vslSearchResults, Qt::Key_Up);
    EXPECT_EQ(shown(), std::vector<int64_t>(expected.begin(), expected.begin() + 2000));

    // A new search finds what is there now.
    QTest::mouseClick(Page().btnSearchRecords, Qt::LeftButton);
    // A new search counts 2501 rows, the inserted one included.
    EXPECT_EQ(Page().lblSrchCount->text(), "1 z 2 ( 2501 )");
    ASSERT_GE(Page().Results().size(), 2u);
    // The updated row (2025-01-02) now sorts before the inserted one (2025-01-01).
    EXPECT_EQ(Page().Results()[0].MacDbId, expected[2100]);
    EXPECT_EQ(Page().Results()[1].MacDbId, 3000);
}

TEST_F(SearchWindow, AllResultsOfEveryPageGoOntoTheMapFromThePopup)
{
    Open();
    ManyRows();
    ShowPage();
    QTest::keyClicks(Page().edtSsid, "net-");
    QTest::keyClick(Page().edtSsid, Qt::Key_Return);
    ASSERT_EQ(Page().Results().size(), 2000u);

    // Scripted user that waits for the TfMapPoint dialog and presses its add button; it must be
    // set up before the menu opens the modal dialog.
    TModalScript user;
    user.Then(QStringLiteral("TfMapPoint"), [](QWidget* window) { static_cast<TfMapPoint*>(window)->btnPridat->click(); });
    Trigger("mniHledaniDoMapy");
    // Waits up to 10000 ms for the script to have answered the dialog.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return user.Done(); }, 10000));
    auto* map = FWindow->findChild<TSimpleOsmMap*>(QStringLiteral("osmMapa"));
    ASSERT_NE(map, nullptr);
    // The map gets all 2001 objects although the page holds only 2000.
    EXPECT_EQ(map->MapObjects().Count(), 2001) << "the second page's row too";
    // Map objects are keyed by MAC; this one belongs to i = 2000, the row on page 2.
    const TMapObject* last = map->FindMapObject(QStringLiteral("00:0C:42:00:02000"));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->Caption(), QStringLiteral("net-2000"));
    EXPECT_TRUE(last->HasPosition());
}

TEST_F(SearchWindow, CtrlDoubleClickShowsTheDeviceAmongItsMeasurementsDevices)
{
    Open();
    ManyRows();
    ShowPage();
    // Lower-case "00:1a" finds only device 9000, whose MAC starts with 00:1A.
    Page().edtMac->setText("00:1a");
    QTest::mouseClick(Page().btnSearchRecords, Qt::LeftButton);
    ASSERT_EQ(Page().Results().size(), 1u);
    EXPECT_EQ(Page().Results()[0].NazevMereni, QString::fromUtf8("Jiná"));
    RowNavigationView* list = Page().vslSearchResults;
    const QPoint cell = list->visualRect(list->model()->index(0, 1)).center();
    // Click, double-click and release, all with Ctrl held, as a real Ctrl+double-click sends them.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, cell);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::ControlModifier, cell);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, Qt::ControlModifier, cell);

    TMeasDataPage& measData = FWindow->MeasDataPage();
    EXPECT_EQ(FWindow->Pages().currentWidget(), &measData);
    ASSERT_GE(measData.FocusedDevice(), 0);
    // The measurement data page opens with device 9000 focused inside measurement 2.
    EXPECT_EQ(measData.Devices()[static_cast<size_t>(measData.FocusedDevice())].MacDbId, 9000);
    EXPECT_EQ(measData.Measurements()[static_cast<size_t>(measData.FocusedMeasurement())].DBId, 2);
}

TEST_F(SearchWindow, FiltersFollowTheOperatorBoxAndUnreadableNumbersAreReported)
{
    Open();
    ManyRows();
    ShowPage();
    // The operator-only box disables the SSID and radius fields and enables the operator field;
    // with that field empty the search is refused.
    Page().chkJenProvozovatel->setChecked(true);
    EXPECT_FALSE(Page().edtSsid->isEnabled());
    EXPECT_FALSE(Page().edtCoordRad->isEnabled());
    EXPECT_TRUE(Page().edtProvozovatel->isEnabled());
    QTest::mouseClick(Page().btnSearchRecords, Qt::LeftButton);
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Nesprávně zadané parametry pro vyhledávání!")));
    Page().chkJenProvozovatel->setChecked(false);
    EXPECT_TRUE(Page().edtSsid->isEnabled());

    // The frequency box rejects a leading zero and any character other than digits and '-'.
    QTest::keyClicks(Page().edtFreq, "0");
    EXPECT_EQ(Page().edtFreq->text(), QString()) << "no leading zero";
    QTest::keyClicks(Page().edtFreq, "24a12");
    EXPECT_EQ(Page().edtFreq->text(), "2412") << "only digits and '-' can be typed";
    // Pasted past the key filter.
    Page().edtFreq->setText("1-2-3");
    QTest::mouseClick(Page().btnSearchRecords, Qt::LeftButton);
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Chyba: Neznámá chyba při pokusu o vyhledávání!")));
    EXPECT_TRUE(Page().Results().empty());
    // The window must be enabled again after the failed search.
    EXPECT_TRUE(FWindow->isEnabled());
    QFile log(ErrorLogPath());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is read as Cp1250 and must hold the message followed by "///" and the frequency
    // text.
    EXPECT_TRUE(FromCp1250(log.readAll()).contains(QString::fromUtf8("Neznámá chyba při pokusu o vyhledávání///1-2-3")));

    // Column widths are kept in the settings.
    Page().vslSearchResults->horizontalHeader()->resizeSection(1, 150);
    EXPECT_TRUE(FWindow->Nastaveni().GridSearchListColumnsSize.contains(";150;"));
}

// A search that finds nothing or fails leaves nothing of the search before:
// no rows, no pager to page through its rows, nothing for the map.
TEST_F(SearchWindow, ANewSearchLeavesNothingOfTheSearchBefore)
{
    Open();
    ManyRows();
    ShowPage();
    // Clears the frequency first, because the second scenario leaves "1-2-3" in it, and runs a
    // search that fills a pager.
    const auto pagedSearch = [this] {
        Page().edtFreq->clear();
        Page().edtSsid->setText("NET-");
        QTest::mouseClick(Page().btnSearchRecords, Qt::LeftButton);
        ASSERT_EQ(Page().Results().size(), 2000u);
        ASSERT_TRUE(Page().myudSearchPage->isVisible());
    };
    const auto expectNothingLeft = [this] {
        EXPECT_TRUE(Page().Results().empty());
        EXPECT_FALSE(Page().myudSearchPage->isVisible());
        EXPECT_FALSE(Page().lblSrchCount->isVisible());
        EXPECT_EQ(Page().TotalCount(), 0);
        // Where the pager stood, a step turns to no page of the search before.
        QTest::mouseClick(Page().myudSearchPage->btnUp, Qt::LeftButton);
        EXPECT_TRUE(Page().Results().empty());
    };

    // A text longer than its column is in no row: nothing found, no error.
    pagedSearch();
    const QStringList boxesBefore = FBoxes.Seen();
    // Sixty characters: the search must simply find nothing, with no message box.
    Page().edtSsid->setText(QString(60, u'x'));
    QTest::mouseClick(Page().btnSearchRecords, Qt::LeftButton);
    EXPECT_EQ(FBoxes.Seen(), boxesBefore);
    EXPECT_EQ(Page().lblSearchResultCount->text(),
        QString::fromUtf8("Seznam MAC adres odpovídajících parametrům vyhledávání [0]"));
    expectNothingLeft();

    // A frequency that does not read as a number fails the search.
    pagedSearch();
    Page().edtFreq->setText("1-2-3");
    QTest::mouseClick(Page().btnSearchRecords, Qt::LeftButton);
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Chyba: Neznámá chyba při pokusu o vyhledávání!")));
    expectNothingLeft();
}

// The captions the page composes with its counts follow the "Jazyk" menu both ways.
TEST_F(SearchWindow, ResultCaptionsWithTheirCountsFollowALanguageChange)
{
    // Before the window opens, writes English.lng with translations for the two count captions.
    Open(TAppTestRig::kThreeAccessPoints, [](TNastaveni& settings) {
        TLocalizator writer(QStringLiteral("lng"), settings.DbUser, settings.DbPassword);
        const QList<std::pair<QString, QString>> rows {
            { QString::fromUtf8("Seznam MAC adres odpovídajících parametrům vyhledávání [%d]"),
                QStringLiteral("Devices matching the search [%d]") },
            { QString::fromUtf8("%d z %d ( %d )"), QStringLiteral("%d of %d ( %d )") },
        };
        for (const auto& [czech, english] : rows) {
            // Constant_Add appends an entry, so last() is the one just added and gets the English
            // text.
            writer.Constant_Add(czech, QString(), false);
            writer.ScanBuffer().last().Value_Translated = english;
        }
        writer.SaveLngFile(QStringLiteral("English.lng"), QStringLiteral("English"), QString(), false);
        ASSERT_TRUE(writer.LastError().isEmpty());
    });
    ManyRows();
    ShowPage();
    QTest::keyClicks(Page().edtSsid, "NET-");
    QTest::keyClick(Page().edtSsid, Qt::Key_Return);
    ASSERT_EQ(Page().Results().size(), 2000u);
    auto* languages = FWindow->findChild<QMenu*>(QStringLiteral("mniJazyk"));
    ASSERT_NE(languages, nullptr);

    // The last entry of the Jazyk menu is taken to be English and the first Czech; both captions
    // must be rebuilt with their counts.
    languages->actions().last()->trigger();
    EXPECT_EQ(Page().lblSearchResultCount->text(), QStringLiteral("Devices matching the search [2000]"));
    EXPECT_EQ(Page().lblSrchCount->text(), QStringLiteral("1 of 2 ( 2001 )"));

    languages->actions().first()->trigger();
    EXPECT_EQ(Page().lblSearchResultCount->text(),
        QString::fromUtf8("Seznam MAC adres odpovídajících parametrům vyhledávání [2000]"));
    EXPECT_EQ(Page().lblSrchCount->text(), QStringLiteral("1 z 2 ( 2001 )"));
}

// The popup of a found row draws that row's observations on the map.
TEST_F(SearchWindow, ThePopupShowsTheCoverageOfTheFocusedRow)
{
    // Local tile server so the map can draw without the network; GPS display is off so only the
    // coverage is drawn.
    TTileSimulator tiles;
    tiles.Start();
    Open(TAppTestRig::kThreeAccessPoints, [&](TNastaveni& settings) {
        settings.OsmMapUrl = tiles.UrlTemplate();
        settings.MapShowGps = false;
    });
    ManyRows();
    // Two observations of device 9000 at different positions with levels -41 and -77.
    Sql("INSERT INTO zaznamy (mac_id, azimut, z_level, z_lat, z_long, z_lat_char, z_long_char) VALUES "
        "(9000, -1000, -41, 50.1, 14.4, 'N', 'E')");
    Sql("INSERT INTO zaznamy (mac_id, azimut, z_level, z_lat, z_long, z_lat_char, z_long_char) VALUES "
        "(9000, 90, -77, 50.104, 14.41, 'N', 'E')");
    ShowPage();
    QTest::keyClicks(Page().edtSsid, "other");
    QTest::keyClick(Page().edtSsid, Qt::Key_Return);
    ASSERT_EQ(Page().Results().size(), 1u);
    Focus(0);
    // The popup's show-coverage entry draws the focused row's two observations as dots.
    ASSERT_TRUE(ChooseFromPopup(Page().vslSearchResults->viewport(), "mniZobrazPokryti"));
    TSimpleOsmMap& map = FWindow->MapCommands().Map();
    ASSERT_EQ(map.Coverage().Dots().size(), 2u);
    const QImage image = map.ComposedImage();
    // PixelOf takes longitude, then latitude; each dot's pixel must have the colour of its level.
    EXPECT_EQ(image.pixel(map.PixelOf(14.4, 50.1)), LevelColor(-41).rgb());
    EXPECT_EQ(image.pixel(map.PixelOf(14.41, 50.104)), LevelColor(-77).rgb());
    ASSERT_TRUE(ChooseFromPopup(Page().vslSearchResults->viewport(), "mniSkrytPokryti"));
    EXPECT_FALSE(map.CoverageShown());
}
