/*
 * Checks the scan list from its text helpers up to the page a user sees. The cell and
 * selected-device helpers are tested on their own. The fixture then places a ScanListPage in a
 * shown main window and feeds it one cycle read from a fixture file. Each test reads cells back
 * through the model, drives the view with key and wheel events, or reads the panel's labels by
 * object name. Settings and Table come from LiveTableFixture, so a test that changes either before
 * feeding a new cycle changes what the page shows.
 */
#include "LiveTableFixture.h"

#include "core/Coordinates.h"
#include "core/SystemDateTime.h"
#include "core/TextLines.h"
#include "measurement/CellTexts.h"
#include "measurement/SelectedDeviceTexts.h"
#include "measurement/widgets/ScanListPage.h"
#include "measurement/widgets/ScanListView.h"
#include "measurement/widgets/VybranyPanel.h"
#include "settings/FreqRules.h"

#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QTest>
#include <QWheelEvent>

TEST(CellTexts, AzimuthAndCoordinates)
{
    // A heading of zero or more gets " R"; a negative one shows its magnitude without it, so -30
    // reads "30°".
    EXPECT_EQ(AzimuthCellText(0), "0° R");
    EXPECT_EQ(AzimuthCellText(359), "359° R");
    EXPECT_EQ(AzimuthCellText(-30), "30°");
    EXPECT_EQ(AzimuthCellText(-1000), "1000°");
    // The no-azimuth marker gives "?" rather than a number.
    EXPECT_EQ(AzimuthCellText(kNoAzimuth), "?");
    // A '?' hemisphere gives "?" whatever the value.
    EXPECT_EQ(CoordinateCellText('?', 50, true), "?");
    // true gives decimal degrees in the system locale with six places after a space; false gives
    // degrees, minutes and seconds right after the letter.
    EXPECT_EQ(CoordinateCellText('N', 50.5, true), "N " + QLocale::system().toString(50.5, 'f', 6));
    EXPECT_EQ(CoordinateCellText('E', 14.5, false), "E" + DegreesToDmsText(14.5));
}

TEST(SelectedDeviceTexts, BestOrNewest)
{
    TScanRlanDevice device;
    device.Mac = "00:0C:42:00:00:01";
    device.Freq = 5180;
    device.Level = -40;
    device.Azimut = -30;
    // With RlanRecordsCounter at 0 there is no buffered observation to compare with.
    const TSelectedDeviceTexts empty = DescribeSelectedDevice(device, true);
    EXPECT_EQ(empty.Mac, device.Mac);
    EXPECT_EQ(empty.Freq, "5180");
    EXPECT_FALSE(empty.HasLevel); // nothing buffered: level and azimuth stay as they are

    device.RlanRecords[0].Level = -70;
    device.RlanRecords[0].Azimut = 120;
    device.RlanRecordsCounter = 1;
    // With one buffered record, true takes the device's own values and false takes the buffered
    // record's. The gauge fits level + 100 in both: -40 gives 60 and -70 gives 30. The azimuth -30
    // shows as "30".
    const TSelectedDeviceTexts best = DescribeSelectedDevice(device, true);
    EXPECT_EQ(best.Level, "-40");
    EXPECT_EQ(best.Gauge, 60);
    EXPECT_EQ(best.Azimuth, "30");
    const TSelectedDeviceTexts newest = DescribeSelectedDevice(device, false);
    EXPECT_EQ(newest.Level, "-70");
    EXPECT_EQ(newest.Gauge, 30);
    EXPECT_EQ(newest.Azimuth, "120");

    device.Level = -5; // beyond the gauge
    // At -5 the gauge reads kLevelGaugeMaximum, the cap it is held to.
    EXPECT_EQ(DescribeSelectedDevice(device, true).Gauge, kLevelGaugeMaximum);
    // "?" goes by the azimuth shown, not by the other observation's.
    device.Azimut = kNoAzimuth;
    EXPECT_EQ(DescribeSelectedDevice(device, true).Azimuth, "?");
    EXPECT_EQ(DescribeSelectedDevice(device, false).Azimuth, "120");
    device.Azimut = -30;
    device.RlanRecords[0].Azimut = kNoAzimuth;
    EXPECT_EQ(DescribeSelectedDevice(device, true).Azimuth, "30");
    EXPECT_EQ(DescribeSelectedDevice(device, false).Azimuth, "?");
}

class ScanListViewTest : public LiveTableFixture
{
protected:
    // The page is put in the window and the window is shown before the first cycle, so rows arrive
    // in a visible view; the tests below rely on the three devices of the fixture file.
    ScanListViewTest()
    {
        Window.setCentralWidget(Page);
        Window.resize(900, 500);
        Window.show();
        Table.UpdateScanList(
            Cycle(SplitTextLines(QString::fromUtf8(ReadFixture("measurement/scan_cycle.txt")))));
    }

    const ScanListModel& Model() const { return Table.Model(); }
    QString Cell(int row, int column) const { return Model().index(row, column).data().toString(); }
    // Linear search of the MAC column; it gives -1 when no row has the MAC, and index(-1, ...)
    // then yields an invalid index.
    int RowOf(const QString& mac) const
    {
        for (int row = 0; row < Model().rowCount(); ++row)
            if (Cell(row, ScanListModel::colMac) == mac)
                return row;
        return -1;
    }
    QString Label(const char* name) const { return Page->findChild<QLabel*>(name)->text(); }

    // Members are built in this order: List is read from Page, so Page must come first. Page has
    // no parent until the constructor hands it to Window through setCentralWidget, after which
    // Window deletes it.
    QMainWindow Window;
    ScanListPage* Page = new ScanListPage(Table, Settings);
    ScanListView* List = Page->List();
};

TEST_F(ScanListViewTest, RowsAndCells)
{
    // The fixture cycle holds three devices.
    ASSERT_EQ(Model().rowCount(), 3);
    // New rows go on top: the last device of the cycle is the first row.
    EXPECT_EQ(Cell(0, ScanListModel::colMac), "00:0C:42:00:00:03");
    // Device 01 was heard first, so it sits in the bottom row.
    EXPECT_EQ(Cell(2, ScanListModel::colMac), "00:0C:42:00:00:01");
    EXPECT_EQ(Cell(2, ScanListModel::colSsid), "alfa");
    EXPECT_EQ(Cell(2, ScanListModel::colRadioName), "ap-north");
    EXPECT_EQ(Cell(2, ScanListModel::colFreq), "5180");
    EXPECT_EQ(Cell(2, ScanListModel::colLevel), "-60");
    // No heading and no position were known for it, so the azimuth and both coordinates read "?".
    EXPECT_EQ(Cell(2, ScanListModel::colAzimut), "?");
    EXPECT_EQ(Cell(2, ScanListModel::colLat), "?");
    EXPECT_EQ(Cell(2, ScanListModel::colLong), "?");
    // Entry 0 of the table is the device in row 2, the reverse of the row order.
    EXPECT_EQ(Cell(2, ScanListModel::colTime), SystemTimeText(Table.Device(0).Time));
    EXPECT_EQ(Cell(2, ScanListModel::colAtributes), "");
    // Every column from kFirstHiddenColumn to the end starts hidden, while colLong stays shown.
    for (int column = ScanListModel::kFirstHiddenColumn; column < ScanListModel::ColumnCount; ++column)
        EXPECT_TRUE(List->isColumnHidden(column));
    EXPECT_FALSE(List->isColumnHidden(ScanListModel::colLong));

    // With ScanListAddToTop off, a new device is appended below the three existing rows.
    Settings.ScanListAddToTop = false;
    Table.UpdateScanList(Cycle({ "[||]||1||A||00:0C:42:00:00:04||d||||5180||-60||||40||" }));
    EXPECT_EQ(Cell(3, ScanListModel::colMac), "00:0C:42:00:00:04");
}

TEST_F(ScanListViewTest, RowLook)
{
    const QModelIndex accessPoint = Model().index(RowOf("00:0C:42:00:00:01"), ScanListModel::colMac);
    const QModelIndex station = Model().index(RowOf("00:0C:42:00:00:02"), ScanListModel::colMac);
    // The access point row is magenta and the station row light blue.
    EXPECT_EQ(accessPoint.data(Qt::BackgroundRole).value<QColor>(), QColor(0xFF, 0x00, 0xFF));
    EXPECT_EQ(station.data(Qt::BackgroundRole).value<QColor>(), QColor(0xA6, 0xCA, 0xF0));
    // Only the access point row gets a fixed font and an icon; the station row leaves both roles
    // empty.
    EXPECT_EQ(accessPoint.data(Qt::FontRole).value<QFont>().family(), "Courier New");
    EXPECT_FALSE(station.data(Qt::FontRole).isValid());
    EXPECT_FALSE(accessPoint.data(Qt::DecorationRole).isNull());
    EXPECT_TRUE(station.data(Qt::DecorationRole).isNull());

    // With extra colours on, a frequency rule replaces the station's row colour with the rule's
    // green.
    Settings.UseExtraScanListColors = true;
    TFreqRuleList rules;
    BuildFreqRuleList(rules, "00FF00|5500,|x||1|1|");
    Table.SetFreqRuleList(rules);
    EXPECT_EQ(station.data(Qt::BackgroundRole).value<QColor>(), QColor(0x00, 0xFF, 0x00));

    // Offline: window background and italics.
    Table.UpdateScanList(Cycle({ "[||]||1||A||00:0C:42:00:00:01||alfa||ap-north||5180||-60||-100||40||" }));
    // This cycle lists only device 01, so device 02 is the offline row checked here.
    const QModelIndex offline = Model().index(RowOf("00:0C:42:00:00:02"), ScanListModel::colSsid);
    EXPECT_FALSE(offline.data(Qt::BackgroundRole).isValid());
    EXPECT_TRUE(offline.data(Qt::FontRole).value<QFont>().italic());
}

TEST_F(ScanListViewTest, KeysWheelAndHiddenRows)
{
    List->setFocus();
    // End and Home move the current index to the last and first rows.
    QTest::keyClick(List, Qt::Key_End);
    EXPECT_EQ(List->currentIndex().row(), 2);
    QTest::keyClick(List, Qt::Key_Home);
    EXPECT_EQ(List->currentIndex().row(), 0);

    // Hiding a row through the model shows at once in the view.
    Table.Model().SetRowHidden(1, true);
    EXPECT_TRUE(List->isRowHidden(1));
    QTest::keyClick(List, Qt::Key_Down);
    EXPECT_EQ(List->currentIndex().row(), 2); // the hidden row is skipped

    // One notch up (120 units) moves the current row to row 0, not just the scroll position.
    const QPointF at(10, 10);
    QWheelEvent up(at, List->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                   Qt::NoScrollPhase, false);
    QApplication::sendEvent(List->viewport(), &up);
    EXPECT_EQ(List->currentIndex().row(), 0);
    QWheelEvent down(at, List->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    // One notch down from row 0 lands on row 2, skipping the hidden row as Down did.
    QApplication::sendEvent(List->viewport(), &down);
    EXPECT_EQ(List->currentIndex().row(), 2);

    // A new row on top moves the hidden row down with its entry.
    const int hiddenEntry = Model().ArrayIdOfRow(1);
    Table.UpdateScanList(Cycle({ "[||]||1||A||00:0C:42:00:00:04||d||||5180||-60||||40||" }));
    EXPECT_EQ(Model().ArrayIdOfRow(2), hiddenEntry);
    EXPECT_TRUE(List->isRowHidden(2));
    EXPECT_FALSE(List->isRowHidden(1));

    // ShowAllScanDevices clears every hidden row.
    Table.ShowAllScanDevices();
    EXPECT_FALSE(List->isRowHidden(2));
}

TEST_F(ScanListViewTest, SelectedDevicePanel)
{
    // Before any selection the level label shows "-".
    EXPECT_EQ(Label("lblVybranyLevel"), "-");
    const int row = RowOf("00:0C:42:00:00:01");
    // Setting the current index is enough to fill the panel.
    List->setCurrentIndex(Model().index(row, 0));
    EXPECT_EQ(Label("lblVybranyMac"), "00:0C:42:00:00:01");
    EXPECT_EQ(Label("lblVybranySsid"), "alfa");
    EXPECT_EQ(Label("lblVybranyFreq"), "5180");
    EXPECT_EQ(Label("lblVybranyLevel"), "-60");
    // The gauge follows level + 100: -60 gives 40.
    EXPECT_EQ(Page->findChild<QProgressBar*>("pbVybranyLevel")->value(), 40);
    EXPECT_EQ(Label("lblVybranyMac"), "00:0C:42:00:00:01");
    const QColor online = Page->findChild<QLabel*>("lblVybranyMac")->palette().color(QPalette::WindowText);
    // An online device's MAC is written in blue.
    EXPECT_EQ(online, QColor(0, 0, 0xFF));

    // A merge refreshes the panel with the newest observation.
    Table.UpdateScanList(Cycle({ "[||]||1||A||00:0C:42:00:00:01||alfa||ap-north||5180||-72||-100||40||" }));
    EXPECT_EQ(Label("lblVybranyLevel"), "-72");
    // The same device listed with 0 where the earlier lines had 1 turns its MAC label red.
    Table.UpdateScanList(Cycle({ "[||]||0||A||00:0C:42:00:00:01||alfa||ap-north||5180||-90||-100||40||" }));
    const QColor offline = Page->findChild<QLabel*>("lblVybranyMac")->palette().color(QPalette::WindowText);
    EXPECT_EQ(offline, QColor(0xFF, 0, 0));

    // Reset empties the MAC label and puts "-" back in the azimuth label.
    Page->Panel()->Reset();
    EXPECT_EQ(Label("lblVybranyMac"), "");
    EXPECT_EQ(Label("lblVybranyAzimut"), "-");
}

// The panel's azimuth is that of the observation it shows: the compass
// gives a heading for some observations of a device and none for others.
TEST_F(ScanListViewTest, SelectedDevicePanelShowsTheAzimuthOfTheObservationItShows)
{
    const QString mac = "00:0C:42:00:00:05";
    // Each cycle's observation takes the compass heading set before it.
    Instruments.CompasAzimut = 30;
    Table.UpdateScanList(Cycle({ Line("1", "A", mac, "epsilon", -50) }));
    List->setCurrentIndex(Model().index(RowOf(mac), 0));
    EXPECT_EQ(Label("lblVybranyAzimut"), "30");

    Instruments.CompasAzimut = kNoCompassHeading;
    // This later, weaker observation has no heading; the panel shows it, so level -70 comes with
    // "?".
    Table.UpdateScanList(Cycle({ Line("1", "A", mac, "epsilon", -70) }));
    EXPECT_EQ(Label("lblVybranyLevel"), "-70");
    EXPECT_EQ(Label("lblVybranyAzimut"), "?");

    // The other way round: the best observation without a heading, the newest with one.
    const QString other = "00:0C:42:00:00:06";
    // The compass still has no heading, so device 06's first observation has none.
    Table.UpdateScanList(Cycle({ Line("1", "A", other, "zeta", -50) }));
    List->setCurrentIndex(Model().index(RowOf(other), 0));
    EXPECT_EQ(Label("lblVybranyAzimut"), "?");
    Instruments.CompasAzimut = 200;
    // The later -80 observation is weaker yet carries 200, and the panel shows that newest
    // heading.
    Table.UpdateScanList(Cycle({ Line("1", "A", other, "zeta", -80) }));
    EXPECT_EQ(Label("lblVybranyAzimut"), "200");
}

TEST_F(ScanListViewTest, ColumnWidthsGoToTheSettings)
{
    // Resizing a header section writes its width into the semicolon-separated settings string at
    // that column's position.
    List->horizontalHeader()->resizeSection(ScanListModel::colSsid, 177);
    EXPECT_EQ(Settings.GridScanListColumnsSize.split(';').value(ScanListModel::colSsid), "177");

    // A new page reads the widths back from the same string; "55;66;" sets only the first two
    // columns.
    Settings.GridScanListColumnsSize = "55;66;";
    ScanListPage second(Table, Settings);
    EXPECT_EQ(second.List()->columnWidth(0), 55);
    EXPECT_EQ(second.List()->columnWidth(1), 66);
}
