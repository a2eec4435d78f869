/*
 * Tests the watch-list panel of the main window against the radio and instrument simulators. The
 * tests add MACs through its dialog, catch them during a scan, save and reload CSV files through
 * the list menu, measure column widths, edit an entry while the list re-sorts, and add map points.
 * Buttons that open a modal dialog block until it closes. The dialog is therefore driven from
 * inside its own event loop, by a queued single shot or by TModalScript, which is set up before
 * the click.
 */
#include "TMainWindowFixture.h"
#include "TModalScript.h"
#include "map/widgets/TSimpleOsmMap.h"
#include "map/widgets/TfMapPoint.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/ScanListModel.h"
#include "measurement/WatchDeviceList.h"
#include "measurement/WatchListModel.h"
#include "measurement/widgets/ScanListPage.h"
#include "measurement/widgets/ScanListView.h"
#include "measurement/widgets/WatchListPanel.h"
#include "measurement/widgets/WatchListView.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

class WatchListWindow : public TMainWindowFixture
{
protected:
    // Null when the panel is missing, which the tests assert.
    WatchListPanel* Panel() { return FWindow->findChild<WatchListPanel*>(QStringLiteral("WatchListPanel")); }

    // Presses "Přidat zařízení ..." and saves the dialog with these MAC lines.
    void AddThroughTheDialog(const QString& macLines)
    {
        // Queued before the click so that it fires inside the dialog's event loop once click()
        // opens it. An ASSERT here only leaves this lambda.
        QTimer::singleShot(0, [macLines] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), QStringLiteral("TfAddWatch"));
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtMac"))->setPlainText(macLines);
            dialog->findChild<QPushButton*>(QStringLiteral("btnUlozit"))->click();
        });
        // Returns only after the dialog has been saved and closed.
        Panel()->findChild<QPushButton*>(QStringLiteral("btnAddWatch"))->click();
    }

    // The entry of that MAC, -1 when there is none.
    int IndexOfMac(const QString& mac)
    {
        // Entries move when the list re-sorts, so tests find them by MAC rather than by a fixed
        // row.
        const WatchDeviceList& watch = FWindow->WatchList();
        for (int index = 0; index < watch.Count(); ++index)
            if (watch.Device(index).Mac == mac)
                return index;
        return -1;
    }
};

} // namespace

TEST_F(WatchListWindow, AWatchedMacAddedThroughTheDialogIsCaughtMarkedFilledAndHidden)
{
    // Auto-hide is on, so the caught entry's row must end up hidden.
    Open(TAppTestRig::kThreeAccessPoints, [](TNastaveni& settings) { settings.WatchListAutoHide = true; });
    ASSERT_NE(Panel(), nullptr);
    ASSERT_TRUE(Panel()->isVisibleTo(FWindow.get()));
    // One heard by the radio, one that never is.
    AddThroughTheDialog(QStringLiteral("4C:5E:0C:80:00:11\n00:0C:42:99:99:99"));
    WatchDeviceList& watch = FWindow->WatchList();
    ASSERT_EQ(watch.Count(), 2);

    StartScan();
    const auto caught = [&] {
        for (int index = 0; index < watch.Count(); ++index)
            if (watch.Device(index).Catched)
                return index;
        return -1;
    };
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return caught() >= 0; }, 15000));
    const int row = caught();
    // Never caught entries come first.
    EXPECT_EQ(row, 1);
    const TWatchRlanDevice& device = watch.Device(row);
    EXPECT_EQ(device.Mac, QStringLiteral("4C:5E:0C:80:00:11"));
    EXPECT_EQ(device.SSID, QStringLiteral("firma-link"));
    EXPECT_EQ(device.Radioname, QStringLiteral("ptp-a"));
    EXPECT_EQ(device.Freq, 5500);
    // The scenario's signal list for this device is -58,-57, so either value can be stored.
    EXPECT_TRUE(device.Level == -58 || device.Level == -57) << device.Level;
    EXPECT_EQ(device.CatchLatChar, QStringLiteral("N"));
    // The GPS route starts at 50.08 N.
    EXPECT_NEAR(device.CatchLatCoord, 50.08, 0.02);

    const WatchListModel& model = watch.Model();
    // With two entries, 1 - row is the other, uncaught one.
    EXPECT_TRUE(model.index(row, WatchListModel::colMac).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.index(1 - row, WatchListModel::colMac).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.index(row, WatchListModel::colSsid).data().toString(), QStringLiteral("firma-link"));
    WatchListView* view = Panel()->List();
    EXPECT_TRUE(view->isRowHidden(row));
    EXPECT_FALSE(view->isRowHidden(1 - row));
    // The label counts the one entry hidden by auto-hide.
    EXPECT_EQ(Panel()->findChild<QLabel*>(QStringLiteral("lblWatchList"))->text(),
        QString::fromUtf8("Hledaná WiFi zařízení (1 skrytých)"));

    // "Zobraz skryté" brings it back.
    Panel()->findChild<QPushButton*>(QStringLiteral("btnShowHidden"))->click();
    EXPECT_FALSE(view->isRowHidden(row));
    // Nothing in the flow should have shown a box.
    EXPECT_TRUE(FBoxes.Seen().isEmpty()) << FBoxes.Seen().join("\n").toStdString();
}

TEST_F(WatchListWindow, TheListMenuSavesEmptiesAndLoadsTheListThroughItsDialogs)
{
    Open();
    AddThroughTheDialog(QStringLiteral("00:0C:42:99:99:01\n00:0C:42:99:99:02"));
    WatchDeviceList& watch = FWindow->WatchList();
    ASSERT_EQ(watch.Count(), 2);

    WatchListView* view = Panel()->List();
    // A right click on the viewport opens the list menu. The menu is then hidden, and its actions
    // are triggered directly by object name.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(10, 10));
    QApplication::sendEvent(view->viewport(), &rightClick);
    auto* menu = view->findChild<QMenu*>(QStringLiteral("pmWatchList"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return menu->isVisible(); }, 2000));
    menu->hide();
    const auto trigger = [&](const char* name) {
        QAction* action = menu->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    };

    // No extension is given here. The check below shows that saving adds ".csv".
    const QString path = FRig->Folder.filePath(QStringLiteral("hledane"));
    // The answerer picks this path when the save dialog comes up.
    FBoxes.AnswerFileDialog(path);
    trigger("mniUlozitCsv");
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".csv")));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Soubor byl uložen.")));
    trigger("mniVyprazdnit");
    EXPECT_EQ(watch.Count(), 0);
    EXPECT_EQ(view->model()->rowCount(), 0);

    // Loading needs the full name, extension included.
    FBoxes.AnswerFileDialog(path + QStringLiteral(".csv"));
    trigger("mniNacistCsv");
    ASSERT_EQ(watch.Count(), 2);
    // Loading keeps the saved order: the second MAC is back at row 1.
    EXPECT_EQ(watch.Device(1).Mac, QStringLiteral("00:0C:42:99:99:02"));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Soubor byl načten.")));
}

namespace {

// Each shown column is as wide as its header and the rows in view need, and
// the list fills its width.
void ExpectWholeCells(const QTableView* view)
{
    // The rows in view run from the top row to the row at the viewport's bottom edge. If the rows
    // end above that edge, rowAt gives -1 and the model's last row is used. Hidden columns and
    // hidden rows are ignored when working out the needed width.
    const QHeaderView* header = view->horizontalHeader();
    const int firstRow = view->rowAt(0);
    ASSERT_GE(firstRow, 0) << view->objectName().toStdString();
    int lastRow = view->rowAt(view->viewport()->height() - 1);
    if (lastRow < 0)
        lastRow = view->model()->rowCount() - 1;
    for (int column = 0; column < header->count(); ++column) {
        if (view->isColumnHidden(column))
            continue;
        int need = header->sectionSizeHint(column);
        for (int row = firstRow; row <= lastRow; ++row)
            if (!view->isRowHidden(row))
                need = std::max(need, view->sizeHintForIndex(view->model()->index(row, column)).width());
        EXPECT_GE(view->columnWidth(column), need)
            << view->objectName().toStdString() << " "
            << view->model()->headerData(column, Qt::Horizontal).toString().toStdString();
    }
    // The header as a whole must be at least as long as the viewport is wide.
    EXPECT_GE(header->length(), view->viewport()->width()) << view->objectName().toStdString();
}

} // namespace

TEST_F(WatchListWindow, OnAFirstStartBothListsShowWholeCellsOnceARunFillsThem)
{
    // Fifteen access points, most with the status dot of a device heard
    // without flags, in the window's own size.
    QString scenario;
    // The MAC ends in a two-digit number, so device 3 gives ":03". Signals run from -51 to -65.
    // Only devices 4, 8 and 12 carry flags=PR.
    for (int device = 1; device <= 15; ++device)
        scenario += QStringLiteral("ap 4C:5E:0C:00:07:%1 ssid=\"obec-%2-sit\" name=\"AP-%2\" freq=5180 signal=-%3 %4\n")
                        .arg(device, 2, 10, QChar('0'))
                        .arg(device)
                        .arg(50 + device)
                        .arg(device % 4 == 0 ? QStringLiteral("flags=PR") : QString());
    // Auto-hide is off, so the caught watch row stays visible and takes part in the width check.
    Open(scenario, [](TNastaveni& settings) { settings.WatchListAutoHide = false; });
    // Empty when they first show.
    EXPECT_EQ(FWindow->LiveTable().Count(), 0);
    // Device 3 is in the scenario. The second MAC is never heard.
    AddThroughTheDialog(QStringLiteral("4C:5E:0C:00:07:03\n00:0C:42:99:99:99"));
    StartScan();
    // Waits until every one of the 15 access points is in the live list.
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 15; }, 10000));
    WatchDeviceList& watch = FWindow->WatchList();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return IndexOfMac(QStringLiteral("4C:5E:0C:00:07:03")) >= 0
                                                    && watch.Device(IndexOfMac(QStringLiteral("4C:5E:0C:00:07:03"))).Catched; },
        10000));
    // Half a second of event processing, more than two 200 ms ticks, before widths are measured.
    TAppTestRig::Idle(500);
    ExpectWholeCells(Tab().LivePage()->List());
    ExpectWholeCells(Panel()->List());
}

TEST_F(WatchListWindow, AnEditDuringARunGoesToTheEditedEntryWhenItsNeighbourIsCaughtMeanwhile)
{
    const QString neighbour = QStringLiteral("4C:5E:0C:80:00:11");
    const QString edited = QStringLiteral("00:0C:42:99:99:99");
    // The neighbour comes into range three seconds into the run.
    Open(QStringLiteral("ap 00:0C:42:1A:2B:01 ssid=\"obec-sever\" freq=5180 signal=-64\n"
                        "ap %1 ssid=\"firma-link\" name=\"ptp-a\" freq=5500 signal=-58 from=3\n")
             .arg(neighbour));
    // The neighbour is added first, so it is at row 0 and the edited MAC at row 1.
    AddThroughTheDialog(neighbour + QStringLiteral("\n") + edited);
    WatchDeviceList& watch = FWindow->WatchList();
    ASSERT_EQ(IndexOfMac(edited), 1);
    StartScan();

    // The user opens the second entry; while the dialog is open the neighbour
    // is caught and the list re-sorted.
    TModalScript user;
    // Runs while the edit dialog is open. It waits inside the dialog's event loop until the
    // neighbour is caught and the list re-sorts.
    user.Then(QStringLiteral("TfAddWatch"), [&](QWidget* dialog) {
        EXPECT_FALSE(watch.Device(IndexOfMac(neighbour)).Catched) << "caught before the dialog opened";
        ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return watch.Device(IndexOfMac(neighbour)).Catched; }, 15000));
        // After the re-sort, the caught neighbour has moved behind the edited entry, which is now
        // at row 0.
        EXPECT_EQ(IndexOfMac(edited), 0);
        dialog->findChild<QLineEdit*>(QStringLiteral("edtSsid"))->setText(QStringLiteral("hledana-sit"));
        dialog->findChild<QPushButton*>(QStringLiteral("btnUlozit"))->click();
    });
    WatchListView* view = Panel()->List();
    // Selects row 1, which is the edited MAC before the run catches anything.
    view->setCurrentIndex(view->model()->index(1, WatchListModel::colMac));
    Panel()->findChild<QPushButton*>(QStringLiteral("btnEditWatch"))->click();
    // The click above returns only after the dialog has closed, so Done is checked without
    // waiting.
    ASSERT_TRUE(user.Done());

    ASSERT_EQ(watch.Count(), 2);
    ASSERT_GE(IndexOfMac(edited), 0);
    ASSERT_GE(IndexOfMac(neighbour), 0);
    // The new SSID must land on the edited MAC, not on whatever is at row 1 now.
    EXPECT_EQ(watch.Device(IndexOfMac(edited)).SSID, QStringLiteral("hledana-sit"));
    const TWatchRlanDevice& caught = watch.Device(IndexOfMac(neighbour));
    EXPECT_EQ(caught.SSID, QStringLiteral("firma-link"));
    EXPECT_TRUE(caught.Catched);
    // This scenario gives the neighbour a single signal value, -58.
    EXPECT_EQ(caught.Level, -58);
}

TEST_F(WatchListWindow, AddingDevicesWithAPositionAsksHowTheirPointsLook)
{
    Open();
    const auto* map = FWindow->findChild<TSimpleOsmMap*>(QStringLiteral("osmMapa"));
    ASSERT_NE(map, nullptr);
    WatchDeviceList& watch = FWindow->WatchList();
    // Saves the add dialog with these MAC lines, then answers the point look
    // question with that size, or cancels it (size 0).
    const auto add = [&](const QString& macLines, int size) {
        // A fresh script for each call expects the add dialog first and then the point dialog.
        TModalScript user;
        user.Then(QStringLiteral("TfAddWatch"), [macLines](QWidget* dialog) {
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtMac"))->setPlainText(macLines);
            dialog->findChild<QPushButton*>(QStringLiteral("btnUlozit"))->click();
        });
        user.Then(QStringLiteral("TfMapPoint"), [size](QWidget* window) {
            auto* dialog = static_cast<TfMapPoint*>(window);
            if (size == 0) {
                dialog->btnZrusit->click();
                return;
            }
            dialog->pnlVzhled->speVelikost->setValue(size);
            dialog->btnPridat->click();
        });
        Panel()->findChild<QPushButton*>(QStringLiteral("btnAddWatch"))->click();
        EXPECT_TRUE(user.Done()) << macLines.toStdString();
    };

    // Only the first line carries a position, here in ';' form, so only it gets a point. Size 17
    // becomes both the saved MapPointSize and the point's radius.
    add(QStringLiteral("4C:5E:0C:80:00:11;50.0823;14.4213\n00:0C:42:99:99:99"), 17);
    ASSERT_EQ(watch.Count(), 2);
    EXPECT_EQ(FWindow->Nastaveni().MapPointSize, 17);
    const TMapObject* point = map->FindMapObject(QStringLiteral("4C:5E:0C:80:00:11"));
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->Radius, 17);
    EXPECT_EQ(map->FindMapObject(QStringLiteral("00:0C:42:99:99:99")), nullptr);

    // Cancelled: the device is listed, no point is added.
    add(QStringLiteral("00:0C:42:12:34:56 50.1 14.3"), 0);
    // A position in space-separated form is accepted too. Cancelling the point dialog still lists
    // the device, at row 2, and leaves MapPointSize at 17.
    ASSERT_EQ(watch.Count(), 3);
    EXPECT_EQ(watch.Device(2).StrLat, QStringLiteral("50.1"));
    EXPECT_EQ(map->FindMapObject(QStringLiteral("00:0C:42:12:34:56")), nullptr);
    EXPECT_EQ(FWindow->Nastaveni().MapPointSize, 17);
}
