/*
 * Drives the radio profile dialog through its child widgets, looked up by object name and used as
 * a user would: the defaults of a new profile, when Save is enabled, interface and country text
 * refused while it is typed, values read back trimmed, Esc and Save closing the dialog, and the
 * link kind switching the default port and the key-file panel. Profile() and SetProfile are
 * checked as a round trip of TMikDev values.
 */
#include "scanner/widgets/TfMikrotikNast.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The tests depend on the dialog's object names, such as edtName, edtPort and edtKeyFile.
QLineEdit* Edit(TfMikrotikNast& dialog, const char* name)
{
    return dialog.findChild<QLineEdit*>(name);
}

QPushButton* SaveButton(TfMikrotikNast& dialog)
{
    return dialog.findChild<QPushButton*>("btnSave");
}
}

TEST(TfMikrotikNast, ANewProfileStartsWithTheDefaults)
{
    TfMikrotikNast dialog;
    EXPECT_EQ(dialog.windowTitle(), "Nastavení mikrotiku");
    // A new profile has port "23", login "admin" and interface "wlan1", and every other field
    // empty, which leaves Save disabled.
    EXPECT_EQ(dialog.Profile(), TMikDev("", "", "", "23", "admin", "", "wlan1", "", false));
    EXPECT_FALSE(SaveButton(dialog)->isEnabled());
    EXPECT_EQ(SaveButton(dialog)->text(), "Uložit");
}

TEST(TfMikrotikNast, SaveIsEnabledOnlyWhileTheRequiredFieldsAreFilled)
{
    // Only the name and IP are set in each round; the other required fields keep their defaults,
    // and each is blanked in turn.
    const char* required[] = { "edtName", "edtIP", "edtPort", "edtLogin", "edtInterface" };
    for (const char* blankField : required) {
        TfMikrotikNast dialog;
        dialog.SetName("A");
        dialog.SetIP("127.0.0.1");
        EXPECT_TRUE(SaveButton(dialog)->isEnabled());
        QTest::keyClicks(Edit(dialog, blankField), "x");
        // A field holding only blanks counts as empty, and typing one character enables Save
        // again.
        Edit(dialog, blankField)->setText("   ");
        EXPECT_FALSE(SaveButton(dialog)->isEnabled()) << blankField;
        QTest::keyClicks(Edit(dialog, blankField), "y");
        EXPECT_TRUE(SaveButton(dialog)->isEnabled()) << blankField;
    }
    TfMikrotikNast dialog;
    // A profile loaded whole enables Save too, with no typing.
    dialog.SetProfile(TMikDev("d.mik", "A", "127.0.0.1", "23", "admin", "", "wlan1", "", false));
    EXPECT_TRUE(SaveButton(dialog)->isEnabled());
}

TEST(TfMikrotikNast, NamesTheRadioWouldRefuseAreRefusedAsTheyAreTyped)
{
    struct Case
    {
        const char* field;
        const char* typed;
        bool refused;
    };
    // Blanks inside the interface and "=" are refused, while blanks around it are accepted. The
    // country may contain a blank but not a quote or a semicolon.
    const Case cases[] = {
        { "edtInterface", "wlan 1", true },   { "edtInterface", "wlan1=x", true },
        { "edtInterface", " wlan1 ", false }, { "edtCountry", "czech\"; /system reboot", true },
        { "edtCountry", "czech republic", false },
    };
    for (const Case& c : cases) {
        TfMikrotikNast dialog;
        dialog.SetProfile(TMikDev("d.mik", "A", "127.0.0.1", "23", "admin", "", "wlan1", "", false));
        // The dialog must be shown: a widget in a window that is not shown reports isVisible() as
        // false whatever its own state.
        dialog.show();
        QLineEdit* edit = Edit(dialog, c.field);
        // Cleared first, so the typed text replaces the profile's value instead of being appended
        // to it.
        edit->clear();
        QTest::keyClicks(edit, QString::fromUtf8(c.typed));
        QLabel* refusal = dialog.findChild<QLabel*>("lblRefusedNames");
        ASSERT_NE(refusal, nullptr);
        EXPECT_EQ(refusal->isVisible(), c.refused) << c.typed;
        // One label text serves both fields.
        EXPECT_EQ(refusal->text(), QString::fromUtf8("Název rozhraní nebo země obsahuje nepovolené znaky!"));
        EXPECT_EQ(SaveButton(dialog)->isEnabled(), !c.refused) << c.typed;
    }
}

TEST(TfMikrotikNast, ValuesAreReadBackTrimmedExceptTheLogin)
{
    TfMikrotikNast dialog;
    // Every field is padded with blanks.
    dialog.SetProfile(TMikDev(" device_2.mik ", " Věž ", " 127.0.0.1 ", " 2323 ", " admin ", " pw ", " wlan2 ",
                              " czech republic ", true));
    // Every field but the login comes back trimmed; the login keeps its blanks.
    EXPECT_EQ(dialog.Profile(), TMikDev("device_2.mik", "Věž", "127.0.0.1", "2323", " admin ", "pw", "wlan2",
                                        "czech republic", true));
    dialog.findChild<QCheckBox*>("chkCheckBandFreq")->setChecked(false);
    EXPECT_FALSE(dialog.CheckBandFreq());
    EXPECT_EQ(Edit(dialog, "edtPass")->echoMode(), QLineEdit::Password);
}

TEST(TfMikrotikNast, EscCancelsAndSaveAccepts)
{
    TfMikrotikNast dialog;
    dialog.SetName("A");
    dialog.SetIP("127.0.0.1");
    dialog.show();
    // Name and IP are filled so that Save is enabled. Esc rejects and hides the dialog, and
    // showing it again lets a click on Save accept it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());

    dialog.show();
    QTest::mouseClick(SaveButton(dialog), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(TfMikrotikNast, LinkKindMovesADefaultPortAndShowsTheKeyFileForSshOnly)
{
    TfMikrotikNast dialog;
    dialog.show();
    auto* kind = dialog.findChild<QComboBox*>("cbLinkKind");
    ASSERT_NE(kind, nullptr);
    QWidget* keyFile = dialog.findChild<QWidget*>("pnlKeyFile");
    EXPECT_EQ(kind->currentText(), "Telnet");
    EXPECT_FALSE(keyFile->isVisible());

    // Choosing SSH moves the untouched default port from 23 to 22 and shows the key-file panel;
    // the profile then carries the link kind and the key file.
    kind->setCurrentIndex(kind->findText("SSH"));
    EXPECT_EQ(Edit(dialog, "edtPort")->text(), "22");
    EXPECT_TRUE(keyFile->isVisible());
    QTest::keyClicks(Edit(dialog, "edtKeyFile"), "/keys/radio");
    dialog.SetName("A");
    dialog.SetIP("10.0.0.1");
    TMikDev ssh("", "A", "10.0.0.1", "22", "admin", "", "wlan1", "", false);
    ssh.LinkKind = TConsoleLinkKind::Ssh;
    ssh.KeyFile = "/keys/radio";
    EXPECT_EQ(dialog.Profile(), ssh);

    // A port the user typed is not the kind's to change.
    Edit(dialog, "edtPort")->setText("2222");
    // Back on Telnet, the panel hides and Profile() drops the key file.
    kind->setCurrentIndex(kind->findText("Telnet"));
    EXPECT_EQ(Edit(dialog, "edtPort")->text(), "2222");
    EXPECT_FALSE(keyFile->isVisible());
    EXPECT_EQ(dialog.Profile().KeyFile, "");

    // A fresh dialog given the SSH profile selects SSH and returns the same profile.
    TfMikrotikNast edit;
    edit.SetProfile(ssh);
    EXPECT_EQ(edit.findChild<QComboBox*>("cbLinkKind")->currentText(), "SSH");
    EXPECT_EQ(edit.Profile(), ssh);
}
