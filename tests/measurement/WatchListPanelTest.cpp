/*
 * Exercises the rules that turn watch dialog fields into texts, the add/edit dialog in both its
 * modes, and the panel that shows the watch list, driving real widgets with QTest key clicks and
 * button clicks. Dialogs block inside exec(), so each test queues what the dialog should do with
 * OnNextModal before the key press or call that opens it. The queued callback then runs from the
 * dialog's own event loop. The fixture ties a WatchDeviceList to a map object list and to the
 * panel, and shows the panel so focus and keys reach the list. Results are read back through the
 * device list, the map points and the view's model.
 */
#include "LiveTableFixture.h"

#include "core/SystemDateTime.h"
#include "measurement/WatchDeviceList.h"
#include "measurement/WatchDialogTexts.h"
#include "measurement/WatchMapObjectList.h"
#include "measurement/widgets/TfAddWatch.h"
#include "measurement/widgets/WatchListPanel.h"
#include "measurement/widgets/WatchListView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// Runs `act` on the next modal window that opens (dialogs block in exec()).
void OnNextModal(std::function<void(QWidget*)> act)
{
    // A zero-delay single shot only fires when an event loop turns, which first happens inside the
    // modal exec() started by the caller's next step. Queuing it after opening the dialog would be
    // too late, since exec() does not return until the dialog closes.
    QTimer::singleShot(0, [act] {
        // activeModalWidget is the topmost modal window. A nested OnNextModal queued from inside a
        // dialog's callback therefore reaches the message box opened on top of that dialog, as in
        // AddThroughTheDialog.
        QWidget* modal = QApplication::activeModalWidget();
        // ASSERT inside a void lambda only returns from the lambda. The failure is recorded and
        // act is skipped, but the test goes on.
        ASSERT_NE(modal, nullptr);
        act(modal);
    });
}

void ClickButton(QWidget* window, const QString& text)
{
    // Compares the whole button text exactly and clicks only the first button that matches.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
        if (button->text() == text) {
            button->click();
            return;
        }
    // Nonfatal, so the rest of the test still runs and reports its own checks.
    ADD_FAILURE() << "no button " << text.toStdString();
}

} // namespace

TEST(WatchDialogTexts, Rules)
{
    // A default-built texts object, with every field empty, is refused. Any one of Mac, Ssid or
    // RadioName is enough, shown here with RadioName alone.
    TWatchDialogTexts texts;
    EXPECT_EQ(WatchDialogRefusal(texts), "Mac, Ssid nebo RadioName musí být zadáno!");
    texts.RadioName = "r";
    EXPECT_EQ(WatchDialogRefusal(texts), "");

    // Both parts are trimmed, and the blank after the coordinate separator is dropped, so " 50.1;
    // 14.2 " joins the MAC as ";50.1;14.2".
    texts.Mac = " 00:0C:42:11:22:33 ";
    texts.Souradnice = " 50.1; 14.2 ";
    EXPECT_EQ(MacTextWithPosition(texts), "00:0C:42:11:22:33;50.1;14.2");
    // With several MAC lines the position is not appended at all.
    texts.Mac = "00:0C:42:11:22:33\n00:0C:42:11:22:34";
    EXPECT_EQ(MacTextWithPosition(texts), texts.Mac); // several lines: each brings its own
    texts.Mac = "00:0C:42:11:22:33";
    // Without coordinates the MAC comes back with nothing appended.
    texts.Souradnice.clear();
    EXPECT_EQ(MacTextWithPosition(texts), texts.Mac);

    // A device with no frequency, level or catch gives empty texts, not zeros or a placeholder
    // time.
    TWatchRlanDevice device;
    device.Mac = "00:0C:42:11:22:33";
    EXPECT_EQ(WatchDialogTextsOf(device).Freq, "");
    EXPECT_EQ(WatchDialogTextsOf(device).Level, "");
    EXPECT_EQ(WatchDialogTextsOf(device).CasZachyceni, "");
    EXPECT_EQ(WatchDialogTextsOf(device).SouradniceZachyceni, "");
    device.Freq = 5500;
    device.Level = -60;
    device.StrLat = "50.1";
    device.StrLon = "14.2";
    device.Catched = true;
    device.ChatchTime = QDateTime(QDate(2024, 5, 6), QTime(10, 0));
    // South and West hemispheres become negative numbers with six decimals, so 33.5 S is shown as
    // -33.500000.
    device.CatchLatChar = "S";
    device.CatchLatCoord = 33.5;
    device.CatchLonChar = "W";
    device.CatchLonCoord = 18.25;
    const TWatchDialogTexts filled = WatchDialogTextsOf(device);
    EXPECT_EQ(filled.Freq, "5500");
    EXPECT_EQ(filled.Level, "-60");
    // StrLat and StrLon are joined with "; ", the same form the dialog's coordinate field takes.
    EXPECT_EQ(filled.Souradnice, "50.1; 14.2");
    EXPECT_EQ(filled.CasZachyceni, SystemDateTimeText(device.ChatchTime));
    EXPECT_EQ(filled.SouradniceZachyceni, "-33.500000; -18.250000");
}

TEST(TfAddWatch, Modes)
{
    TfAddWatch dialog;
    // Add mode disables the level and note fields and caps the frequency at four characters.
    dialog.SetForAdd();
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("edtLevel")->isEnabled());
    EXPECT_FALSE(dialog.findChild<QLineEdit*>("edtPoznamka")->isEnabled());
    EXPECT_EQ(dialog.findChild<QLineEdit*>("edtFreq")->maxLength(), 4);

    TWatchDialogTexts texts;
    texts.Mac = "00:0C:42:11:22:33";
    texts.Souradnice = "50.1; 14.2";
    texts.Level = "-60";
    // Edit mode fills the fields from the texts and enables the level field.
    dialog.SetForEdit(texts);
    EXPECT_TRUE(dialog.findChild<QLineEdit*>("edtLevel")->isEnabled());
    // Editing keeps the MAC as it is.
    EXPECT_EQ(dialog.Texts().Mac, "00:0C:42:11:22:33");
    EXPECT_EQ(dialog.Texts().Level, "-60");

    // Enter in the frequency saves.
    dialog.show();
    QLineEdit* freq = dialog.findChild<QLineEdit*>("edtFreq");
    freq->setFocus();
    // The dialog was opened with show(), not exec(), so no modal loop blocks here and result() can
    // be read at once.
    QTest::keyClick(freq, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

class WatchListPanelTest : public LiveTableFixture
{
protected:
    WatchListPanelTest()
    {
        // Settings comes from LiveTableFixture, which is built before any member below.
        Settings.WatchListAutoHide = false;
        // With the map list attached, adding or deleting watched devices changes Map.Points(),
        // which the tests check.
        Watch.SetMapObjects(&Map);
        // The panel must be visible for setFocus and QTest key clicks to reach the list.
        Panel.show();
    }

    // Members are built in this order: Watch needs Settings, Panel needs Watch, and List reads
    // Panel.List(). Reordering the declarations would hand a member one that is not built yet.
    WatchMapObjectList Map;
    WatchDeviceList Watch { Settings };
    WatchListPanel Panel { Watch, Settings };
    WatchListView* List = Panel.List();
};

TEST_F(WatchListPanelTest, AddThroughTheDialog)
{
    OnNextModal([](QWidget* dialog) {
        dialog->findChild<QPlainTextEdit*>("edtMac")->setPlainText("00:0C:42:11:22:33");
        dialog->findChild<QLineEdit*>("edtSouradnice")->setText("50.1; 14.2");
        dialog->findChild<QLineEdit*>("edtSsid")->setText("net");
        dialog->findChild<QPushButton*>("btnUlozit")->click();
    });
    List->setFocus();
    // Insert on the focused list opens the add dialog. The queued callback fills it in and saves.
    QTest::keyClick(List, Qt::Key_Insert);
    ASSERT_EQ(Watch.Count(), 1);
    EXPECT_EQ(Watch.Device(0).Mac, "00:0C:42:11:22:33");
    EXPECT_EQ(Watch.Device(0).SSID, "net");
    EXPECT_EQ(Watch.Device(0).StrLat, "50.1");
    // The saved device has coordinates, so it gives exactly one map point.
    EXPECT_EQ(Map.Points().size(), 1u);
    // The edit state is off again once the dialog has saved and closed.
    EXPECT_FALSE(Watch.WatchListEdit());
    // Column 1 of the model holds the MAC.
    EXPECT_EQ(List->model()->index(0, 1).data().toString(), "00:0C:42:11:22:33");

    // Nothing entered: refused with a warning, the dialog stays open.
    OnNextModal([](QWidget* dialog) {
        // Queued from inside the dialog, so it runs in the warning box's own exec(), started by
        // the save click below.
        OnNextModal([](QWidget* warning) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(warning)->text(), "Mac, Ssid nebo RadioName musí být zadáno!");
            ClickButton(warning, "Ok");
        });
        // The click returns only after the warning is closed, and the refused dialog must still be
        // open.
        dialog->findChild<QPushButton*>("btnUlozit")->click();
        EXPECT_TRUE(dialog->isVisible());
        dialog->findChild<QPushButton*>("btnZrusit")->click();
    });
    // AddWatch opens the same dialog directly. Cancelling it adds nothing.
    Panel.AddWatch();
    EXPECT_EQ(Watch.Count(), 1);
}

TEST_F(WatchListPanelTest, EditDeleteAndButtons)
{
    TWatchRlanDevice device;
    device.Mac = "00:0C:42:11:22:33";
    // Only the first device has no coordinates. The second gets them below.
    Watch.AddWatchToList(device);
    device.Mac = "00:0C:42:11:22:34";
    device.StrLat = "50.1";
    device.StrLon = "14.2";
    Watch.AddWatchToList(device);
    // With no current row, editing is disabled.
    EXPECT_FALSE(Panel.findChild<QPushButton*>("btnEditWatch")->isEnabled());

    List->setFocus();
    List->setCurrentIndex(List->model()->index(1, 0));
    EXPECT_TRUE(Panel.findChild<QPushButton*>("btnEditWatch")->isEnabled());
    EXPECT_TRUE(Panel.findChild<QPushButton*>("btnShowOnMap")->isEnabled());
    QSignalSpy showOnMap(&Panel, &WatchListPanel::ShowOnMap);
    Panel.findChild<QPushButton*>("btnShowOnMap")->click();
    ASSERT_EQ(showOnMap.count(), 1);
    // The signal carries the MAC of the current row, row 1.
    EXPECT_EQ(showOnMap.at(0).at(0).toString(), "00:0C:42:11:22:34");

    OnNextModal([](QWidget* dialog) {
        // The edit dialog shows the stored coordinates joined as "50.1; 14.2".
        EXPECT_EQ(dialog->findChild<QLineEdit*>("edtSouradnice")->text(), "50.1; 14.2");
        dialog->findChild<QLineEdit*>("edtPoznamka")->setText("garáž");
        dialog->findChild<QLineEdit*>("edtLevel")->setText("-55");
        dialog->findChild<QPushButton*>("btnUlozit")->click();
    });
    // Return on the list opens the edit dialog for the current row.
    QTest::keyClick(List, Qt::Key_Return);
    EXPECT_EQ(Watch.Device(1).Poznamka, "garáž");
    EXPECT_EQ(Watch.Device(1).Level, -55);
    // Editing keeps the MAC even though the other fields changed.
    EXPECT_EQ(Watch.Device(1).Mac, "00:0C:42:11:22:34");

    // Delete asks first; No keeps the entry.
    OnNextModal([](QWidget* box) { ClickButton(box, "Ne"); });
    // Delete asks for confirmation, and the button labelled Ne leaves both devices in place.
    QTest::keyClick(List, Qt::Key_Delete);
    EXPECT_EQ(Watch.Count(), 2);
    OnNextModal([](QWidget* box) {
        EXPECT_EQ(box->windowTitle(), "Mazání");
        ClickButton(box, "Ano");
    });
    // Keypad minus deletes as well. After confirming, the map point goes with the only device that
    // had coordinates.
    QTest::keyClick(List, Qt::Key_Minus, Qt::KeypadModifier);
    ASSERT_EQ(Watch.Count(), 1);
    EXPECT_TRUE(Map.Points().empty());

    Panel.List()->setCurrentIndex(List->model()->index(0, 0));
    // HideFocusedRow hides the current row, and the panel's label then counts the hidden rows.
    Panel.HideFocusedRow();
    EXPECT_TRUE(List->isRowHidden(0));
    EXPECT_EQ(Panel.findChild<QLabel*>("lblWatchList")->text(), "Hledaná WiFi zařízení (1 skrytých)");
    // btnShowHidden brings back every hidden row, and the count disappears from the label.
    Panel.findChild<QPushButton*>("btnShowHidden")->click();
    EXPECT_FALSE(List->isRowHidden(0));
    EXPECT_EQ(Panel.findChild<QLabel*>("lblWatchList")->text(), "Hledaná WiFi zařízení");

    // Resizing a header section stores all column widths in Settings as a semicolon-separated
    // list. Section 2 becomes its third item.
    List->horizontalHeader()->resizeSection(2, 133);
    EXPECT_EQ(Settings.GridWatchListColumnsSize.split(';').value(2), "133");
}

TEST_F(WatchListPanelTest, AnAlertBringsItsRowIntoTheMiddleOfTheList)
{
    // Sixty rows cannot fit in a 300-pixel-high panel, so reaching row 40 requires scrolling.
    for (int index = 0; index < 60; ++index) {
        TWatchRlanDevice device;
        device.Mac = QStringLiteral("00:0C:42:11:22:%1").arg(index, 2, 10, QChar('0'));
        Watch.AddWatchToList(device);
    }
    Panel.resize(700, 300);
    // Posted layout events are handled first, so viewport and row sizes are final before scrolling
    // is measured.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    // The alert scrolls the list so that row 40 sits near the viewport's middle.
    emit Watch.AlertRaised(40);
    const QRect row = List->visualRect(List->model()->index(40, 0));
    // Scrolling goes by whole rows: in the middle half of the list.
    EXPECT_NEAR(row.center().y(), List->viewport()->height() / 2, List->viewport()->height() / 4);
}

TEST_F(WatchListPanelTest, CellsAndLook)
{
    TWatchRlanDevice device;
    device.Mac = "00:0C:42:11:22:33";
    Watch.AddWatchToList(device);
    const QAbstractItemModel* model = List->model();
    EXPECT_EQ(model->index(0, 4).data().toString(), "");  // FREQ -1
    EXPECT_EQ(model->index(0, 5).data().toString(), "");  // never caught
    EXPECT_EQ(model->index(0, 7).data().toString(), "?"); // no catch position
    // A device that has not been caught is shown in italics.
    EXPECT_TRUE(model->index(0, 0).data(Qt::FontRole).value<QFont>().italic());

    TGPRMCData fix;
    fix.LatCoord = 50.5;
    fix.LatChar = 'N';
    fix.LongCoord = 14.25;
    fix.LongChar = 'E';
    fix.Valid = true;
    // One scan line carries the watched MAC at -61. CheckWatchList compares the table with the
    // list and records the fix and the time as the catch.
    Table.UpdateScanList(Cycle({ Line("1", "A", "00:0C:42:11:22:33", "a", -61) }));
    Watch.CheckWatchList(Table, fix, QDateTime(QDate(2024, 5, 6), QTime(10, 0)));
    // Frequency and level now come from the scan line that caught the device.
    EXPECT_EQ(model->index(0, 4).data().toString(), "5180");
    EXPECT_EQ(model->index(0, 5).data().toString(), "-61");
    EXPECT_EQ(model->index(0, 6).data().toString(), SystemDateTimeText(QDateTime(QDate(2024, 5, 6), QTime(10, 0))));
    // The catch position shows the latitude's hemisphere letter and the latitude in the system
    // locale with six decimals.
    EXPECT_EQ(model->index(0, 7).data().toString(), "N " + QLocale::system().toString(50.5, 'f', 6));
    // Once caught, the row loses its italics, and no background is set while measuring is off.
    EXPECT_FALSE(model->index(0, 0).data(Qt::FontRole).isValid());
    EXPECT_FALSE(model->index(0, 0).data(Qt::BackgroundRole).isValid());
    // While a measurement runs, a caught row gets a fixed background colour.
    Watch.Model().SetMeasurementRunning(true);
    EXPECT_EQ(model->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(0xA6, 0xCA, 0xF0));
}
