#include "TMainWindowFixture.h"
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
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class WatchListWindow : public TMainWindowFixture
{
protected:
    WatchListPanel* Panel() { return FWindow->findChild<WatchListPanel*>(QStringLiteral("WatchListPanel")); }

    // Presses "Přidat zařízení ..." and saves the dialog with these MAC lines.
    void AddThroughTheDialog(const QString& macLines)
    {
        QTimer::singleShot(0, [macLines] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            ASSERT_EQ(dialog->objectName(), QStringLiteral("TfAddWatch"));
            dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtMac"))->setPlainText(macLines);
            dialog->findChild<QPushButton*>(QStringLiteral("btnUlozit"))->click();
        });
        Panel()->findChild<QPushButton*>(QStringLiteral("btnAddWatch"))->click();
    }
};

} // namespace

TEST_F(WatchListWindow, AWatchedMacAddedThroughTheDialogIsCaughtMarkedFilledAndHidden)
{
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
    EXPECT_TRUE(device.Level == -58 || device.Level == -57) << device.Level;
    EXPECT_EQ(device.CatchLatChar, QStringLiteral("N"));
    EXPECT_NEAR(device.CatchLatCoord, 50.08, 0.02);

    const WatchListModel& model = watch.Model();
    EXPECT_TRUE(model.index(row, WatchListModel::colMac).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(model.index(1 - row, WatchListModel::colMac).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(model.index(row, WatchListModel::colSsid).data().toString(), QStringLiteral("firma-link"));
    WatchListView* view = Panel()->List();
    EXPECT_TRUE(view->isRowHidden(row));
    EXPECT_FALSE(view->isRowHidden(1 - row));
    EXPECT_EQ(Panel()->findChild<QLabel*>(QStringLiteral("lblWatchList"))->text(),
        QString::fromUtf8("Hledaná WiFi zařízení (1 skrytých)"));

    // "Zobraz skryté" brings it back.
    Panel()->findChild<QPushButton*>(QStringLiteral("btnShowHidden"))->click();
    EXPECT_FALSE(view->isRowHidden(row));
    EXPECT_TRUE(FBoxes.Seen().isEmpty()) << FBoxes.Seen().join("\n").toStdString();
}

TEST_F(WatchListWindow, TheListMenuSavesEmptiesAndLoadsTheListThroughItsDialogs)
{
    Open();
    AddThroughTheDialog(QStringLiteral("00:0C:42:99:99:01\n00:0C:42:99:99:02"));
    WatchDeviceList& watch = FWindow->WatchList();
    ASSERT_EQ(watch.Count(), 2);

    WatchListView* view = Panel()->List();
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

    const QString path = FRig->Folder.filePath(QStringLiteral("hledane"));
    FBoxes.AnswerFileDialog(path);
    trigger("mniUlozitCsv");
    EXPECT_TRUE(QFile::exists(path + QStringLiteral(".csv")));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Soubor byl uložen.")));
    trigger("mniVyprazdnit");
    EXPECT_EQ(watch.Count(), 0);
    EXPECT_EQ(view->model()->rowCount(), 0);

    FBoxes.AnswerFileDialog(path + QStringLiteral(".csv"));
    trigger("mniNacistCsv");
    ASSERT_EQ(watch.Count(), 2);
    EXPECT_EQ(watch.Device(1).Mac, QStringLiteral("00:0C:42:99:99:02"));
    EXPECT_TRUE(FBoxes.SawText(QString::fromUtf8("Soubor byl načten.")));
}

TEST_F(WatchListWindow, OnAFirstStartBothListsShowWholeMacsAndFillTheirWidth)
{
    Open();
    AddThroughTheDialog(QStringLiteral("4C:5E:0C:80:00:11"));
    StartScan();
    ASSERT_TRUE(TAppTestRig::WaitUntil([&] { return FWindow->LiveTable().Count() == 3; }, 10000));
    const QTableView* live = Tab().LivePage()->List();
    const QTableView* watch = Panel()->List();
    for (const auto& [view, macColumn] : { std::pair { live, int(ScanListModel::colMac) },
             std::pair { watch, int(WatchListModel::colMac) } }) {
        const int macWidth = view->fontMetrics().horizontalAdvance(QStringLiteral("4C:5E:0C:80:00:11"));
        EXPECT_GT(view->columnWidth(macColumn), macWidth) << view->objectName().toStdString();
        EXPECT_EQ(view->horizontalHeader()->length(), view->viewport()->width())
            << view->objectName().toStdString();
    }
}
