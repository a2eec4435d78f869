/*
 * Runs the main window in a temporary program folder and checks how it finds, chooses, stores and
 * writes language files. WriteEnglish builds an English file through isql with rows for the main
 * window, the settings dialog and a few free texts, and MenuAction finds a menu bar entry by its
 * submenu's object name. Tests answer message boxes and modal dialogs by script, trigger the
 * language menu's actions, then compare captions, status panels, stored settings and the loaded Qt
 * translation. Locales are set per test or per case, since the first start picks its language from
 * the locale.
 */
#include "TMessageBoxAnswerer.h"
#include "TModalScript.h"
#include "TestMessagesLocale.h"
#include "TestProgramFolder.h"
#include "app/widgets/TLanguageCommands.h"
#include "app/widgets/TMeasurementTab.h"
#include "app/widgets/TSettingsCommands.h"
#include "app/widgets/TStatusBarPanels.h"
#include "app/widgets/TfHlavni.h"
#include "database/fb/FbAttachment.h"
#include "localisation/IsqlLngFile.h"
#include "localisation/LngFiles.h"
#include "localisation/TLocalizator.h"
#include "recording/TWorkerSupervisor.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QHash>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Returns the menu bar action whose submenu has the given object name, or null; actions without a
// submenu are skipped.
QAction* MenuAction(TfHlavni& window, const char* name)
{
    for (QAction* action : window.menuBar()->actions())
        if (action->menu() && action->menu()->objectName() == QString::fromLatin1(name))
            return action;
    return nullptr;
}

// A language file made outside the program, for the main window and the
// settings dialog.
void WriteEnglish(const TestProgramFolder& folder)
{
    // The lng folder is created first because the file is written inside it.
    QDir().mkpath(folder.filePath(QStringLiteral("lng")));
    QString output;
    // Each row gives form, component, property, the Czech text and its English translation; rows
    // with empty form, component and property hold free texts found by their Czech wording. isql's
    // output is shown if writing fails.
    ASSERT_TRUE(WriteLngWithIsql(folder.filePath(QStringLiteral("lng/english.lng")), QStringLiteral("English"),
        {
            IsqlRow("fHlavni", "mmHlavni", "Items[mniProgram].Caption", "Program", "Application"),
            IsqlRow("fHlavni", "mmHlavni", "Items[mniProgram][mniKonec].Caption", "Konec", "Exit"),
            IsqlRow("fHlavni", "pcHlavni", "Pages[tsMapa].Caption", "Mapa", "Map"),
            IsqlRow("fHlavni", "StatusBar", "Panels[1].Text", "KOMPAS", "COMPASS"),
            IsqlRow("fNastChov", "btnSave", "Caption", "Uložit", "Save"),
            IsqlRow("fNastChov", "fNastChov", "Caption", "Nastavení programu", "Settings"),
            IsqlRow("", "", "", "Spustit SCAN", "Start SCAN"),
            IsqlRow("", "", "", "odpojeno", "disconnected"),
            IsqlRow("", "", "", "nenastaveno", "not set up"),
        },
        &output))
        << output.toStdString();
}

} // namespace

TEST(LanguageWindow, WithoutLanguageFilesTheMenuIsHidden)
{
    TestProgramFolder folder;
    TMessageBoxAnswerer boxes;
    TfHlavni window;
    QAction* jazyk = MenuAction(window, "mniJazyk");
    ASSERT_NE(jazyk, nullptr);
    // With no language files the menu is hidden rather than shown empty.
    EXPECT_FALSE(jazyk->isVisible());
    // Every lookup since has said that no language is selected; listing again tells why.
    EXPECT_EQ(window.Language().Engine().LastError(), QStringLiteral("Language isn't selected"));
    // Init tries to list the language files again, which sets the second error.
    window.Language().Engine().Init();
    EXPECT_EQ(window.Language().Engine().LastError(), QStringLiteral("Can't build language list"));
}

TEST(LanguageWindow, ChosenLanguageTranslatesTheWindowItsDialogsAndIsStored)
{
    // A Czech locale keeps the first start in Czech, so every English text below comes only from
    // choosing English.
    const TestMessagesLocale czechUser("cs_CZ.UTF-8");
    TestProgramFolder folder;
    WriteEnglish(folder);
    TMessageBoxAnswerer boxes;
    TfHlavni window;
    window.show();
    QAction* jazyk = MenuAction(window, "mniJazyk");
    ASSERT_NE(jazyk, nullptr);
    ASSERT_TRUE(jazyk->isVisible());
    // Two entries: the built-in Czech, checked, and the English file written above, listed by its
    // language name.
    ASSERT_EQ(jazyk->menu()->actions().size(), 2);
    EXPECT_EQ(jazyk->menu()->actions().first()->text(), QString::fromUtf8("čeština"));
    EXPECT_TRUE(jazyk->menu()->actions().first()->isChecked());
    QAction* english = jazyk->menu()->actions().last();
    EXPECT_EQ(english->text(), QStringLiteral("English"));
    // Qt's own buttons speak the program's language.
    const auto saveButton = [] {
        QDialogButtonBox box(QDialogButtonBox::Save);
        return box.button(QDialogButtonBox::Save)->text();
    };
    EXPECT_EQ(saveButton(), QString::fromUtf8("Uložit"));

    english->trigger();
    EXPECT_EQ(saveButton(), QStringLiteral("Save"));
    EXPECT_TRUE(window.Language().QtTranslations().LoadedFile().endsWith(QStringLiteral("qtbase_en.qm")));

    // Each text checked here comes from one row of the English file: menu items, a tab, a button,
    // a status panel and the free text behind the GPS status.
    EXPECT_EQ(MenuAction(window, "mniProgram")->text(), QStringLiteral("Application"));
    EXPECT_EQ(window.findChild<QAction*>(QStringLiteral("mniKonec"))->text(), QStringLiteral("Exit"));
    QTabWidget& pages = window.Pages();
    EXPECT_EQ(pages.tabText(pages.indexOf(window.findChild<QWidget*>(QStringLiteral("tsMapa")))),
        QStringLiteral("Map"));
    EXPECT_EQ(window.MeasurementTab().btnRunMeasurement->text(), QStringLiteral("Start SCAN"));
    EXPECT_TRUE(window.StatusPanels().PanelText(TStatusBarPanels::spCompas).startsWith(QStringLiteral("COMPASS: ")));
    EXPECT_EQ(window.Supervisor().GpsStatus().Text, QStringLiteral("not set up"));
    EXPECT_EQ(window.Nastaveni().SelLanguage, QStringLiteral("English"));
    EXPECT_TRUE(english->isChecked());

    // A dialog opened afterwards comes up translated.
    TModalScript user;
    QString saveCaption;
    QString title;
    // The settings dialog opens modally; the script reads its texts and rejects it so that trigger
    // returns.
    user.Then(QStringLiteral("fNastChov"), [&](QWidget* dialog) {
        saveCaption = dialog->findChild<QPushButton*>(QStringLiteral("btnSave"))->text();
        title = dialog->windowTitle();
        static_cast<QDialog*>(dialog)->reject();
    });
    window.findChild<QAction*>(QStringLiteral("mniNastaveni"))->trigger();
    EXPECT_TRUE(user.Done());
    EXPECT_EQ(saveCaption, QStringLiteral("Save"));
    EXPECT_EQ(title, QStringLiteral("Settings"));
    window.close();

    // The next start selects the stored language at its first show.
    TfHlavni again;
    // A new window reads the stored choice only when shown: before show its texts are still Czech,
    // after show English.
    EXPECT_EQ(MenuAction(again, "mniProgram")->text(), QStringLiteral("Program"));
    again.show();
    EXPECT_EQ(MenuAction(again, "mniProgram")->text(), QStringLiteral("Application"));
    EXPECT_EQ(again.Language().Engine().SelLngName(), QStringLiteral("English"));

    // Back to Czech without a file: the texts the language file replaced come back.
    MenuAction(again, "mniJazyk")->menu()->actions().first()->trigger();
    // Czech needs no file; choosing it restores the original texts, the stored choice and the
    // Czech Qt translation.
    EXPECT_EQ(MenuAction(again, "mniProgram")->text(), QStringLiteral("Program"));
    EXPECT_EQ(again.findChild<QAction*>(QStringLiteral("mniKonec"))->text(), QStringLiteral("Konec"));
    EXPECT_EQ(again.MeasurementTab().btnRunMeasurement->text(), QStringLiteral("Spustit SCAN"));
    EXPECT_TRUE(again.StatusPanels().PanelText(TStatusBarPanels::spCompas).startsWith(QStringLiteral("KOMPAS: ")));
    EXPECT_EQ(again.Nastaveni().SelLanguage, QString::fromUtf8("čeština"));
    EXPECT_TRUE(again.Language().QtTranslations().LoadedFile().endsWith(QStringLiteral("qtbase_cs.qm")));
    again.close();
}

TEST(LanguageWindow, ALanguageFileMadeFromTheWindowsTexts)
{
    TestProgramFolder folder;
    TMessageBoxAnswerer boxes;
    TfHlavni window;
    window.show();
    TModalScript user;
    user.Then(QStringLiteral("dlgJazykovySoubor"), [](QWidget* dialog) {
        auto* input = static_cast<QInputDialog*>(dialog);
        // A name with a parent-folder part is accepted, but the file is written inside lng as
        // ___Deutsch.lng, as the box and the file check show.
        input->setTextValue(QStringLiteral("../Deutsch"));
        input->accept();
    });
    window.findChild<QAction*>(QStringLiteral("mniVytvorJazyk"))->trigger();
    ASSERT_TRUE(user.Done());
    EXPECT_TRUE(boxes.SawText(QString::fromUtf8("Jazykový soubor \"___Deutsch.lng\" je uložen ve složce lng.")))
        << boxes.Seen().join('\n').toStdString();
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("lng/___Deutsch.lng")))) << "kept inside the folder";

    // The new language is offered at once; its rows are the window's Czech
    // texts, untranslated, so choosing it changes nothing yet.
    QAction* jazyk = MenuAction(window, "mniJazyk");
    ASSERT_TRUE(jazyk->isVisible());
    ASSERT_EQ(jazyk->menu()->actions().size(), 2);
    jazyk->menu()->actions().last()->trigger();
    // The language keeps the name as typed, not the file name.
    EXPECT_EQ(window.Language().Engine().SelLngName(), QStringLiteral("../Deutsch"));
    const std::shared_ptr<const TLngTable> rows = window.Language().Engine().Table();
    ASSERT_NE(rows, nullptr);
    // More than 50 rows shows the window's texts were collected, not just the few in a
    // hand-written file.
    EXPECT_GT(rows->RowCount(), 50);
    // The captions beside the measurement tab's boxes are rows of their own.
    for (const char* label : { "lblMikrotik", "lblPasmo", "lblFrekvence", "lblNazevMereni" })
        EXPECT_EQ(rows->ComponentRows(QStringLiteral("fHlavni"), QString::fromLatin1(label)).size(), 1)
            << label;
    // Untranslated rows leave the Czech captions as they were.
    EXPECT_EQ(MenuAction(window, "mniProgram")->text(), QStringLiteral("Program"));
    EXPECT_EQ(window.MeasurementTab().btnRunMeasurement->text(), QStringLiteral("Spustit SCAN"));
    window.close();
}

// A new language made while English is shown starts from English: its rows
// and translations, and the window's Czech texts (not the English ones shown).
TEST(LanguageWindow, ANewLanguageStartsFromTheLanguageShown)
{
    const TestMessagesLocale czechUser("cs_CZ.UTF-8");
    TestProgramFolder folder;
    WriteEnglish(folder);
    TMessageBoxAnswerer boxes;
    TfHlavni window;
    window.show();
    // The last menu entry is English, the only file in the folder.
    MenuAction(window, "mniJazyk")->menu()->actions().last()->trigger();
    ASSERT_EQ(window.MeasurementTab().btnRunMeasurement->text(), QStringLiteral("Start SCAN"));
    TModalScript user;
    user.Then(QStringLiteral("dlgJazykovySoubor"), [](QWidget* dialog) {
        auto* input = static_cast<QInputDialog*>(dialog);
        input->setTextValue(QStringLiteral("Deutsch"));
        input->accept();
    });
    window.findChild<QAction*>(QStringLiteral("mniVytvorJazyk"))->trigger();
    ASSERT_TRUE(user.Done());
    // Making the new language does not move the window away from English.
    EXPECT_EQ(window.MeasurementTab().btnRunMeasurement->text(), QStringLiteral("Start SCAN"));
    EXPECT_EQ(MenuAction(window, "mniProgram")->text(), QStringLiteral("Application"));

    // Rows are keyed by component, property and original text joined by spaces; free texts have
    // empty component and property, hence the two leading spaces in the first lookup.
    QHash<QString, QString> rows;
    for (const TLngData& row : ReadLngRows({ folder.filePath(QStringLiteral("lng/Deutsch.lng")),
             QStringLiteral("SYSDBA"), QStringLiteral("lockerbox") }))
        rows.insert(
            row.Component_Name + QLatin1Char(' ') + row.Property_Name + QLatin1Char(' ') + row.Value_Original,
            row.Value_Translated);
    EXPECT_EQ(rows.value(QString::fromUtf8("  Spustit SCAN"), QStringLiteral("missing")),
        QStringLiteral("Start SCAN"));
    EXPECT_EQ(
        rows.value(QStringLiteral("mmHlavni Items[mniProgram].Caption Program"), QStringLiteral("missing")),
        QStringLiteral("Application"));
    // The button's row keeps its Czech caption as original with the English one as translation; no
    // row takes the shown English caption as its original.
    EXPECT_EQ(rows.value(QString::fromUtf8("btnRunMeasurement Caption Spustit SCAN")),
        QStringLiteral("Start SCAN"));
    EXPECT_FALSE(rows.contains(QStringLiteral("btnRunMeasurement Caption Start SCAN")));
    window.close();
}

// The first start speaks the user's language: English on any locale but a
// Czech one. A language the user chose afterwards is kept whatever the locale.
TEST(LanguageWindow, TheFirstStartFollowsTheLocaleAndAChoiceIsKept)
{
    struct TCase
    {
        const char* Locale;
        const char* Stored;
        const char* Program;
        const char* Selected;
    };
    // When Stored is not empty it is written into nastaveni.ini before the window starts; an empty
    // Selected means Czech, the built-in language, is in use.
    const TCase cases[] = {
        { "en_US.UTF-8", "", "Application", "English" },
        { "C.UTF-8", "", "Application", "English" },
        { "cs_CZ.UTF-8", "", "Program", "" },
        { "en_US.UTF-8", "čeština", "Program", "" },
        { "cs_CZ.UTF-8", "English", "Application", "English" },
    };
    // Each case gets a new folder with the English file and a new window, so no choice carries
    // over from the case before.
    for (const TCase& item : cases) {
        const TestMessagesLocale user(item.Locale);
        TestProgramFolder folder;
        WriteEnglish(folder);
        if (*item.Stored)
            folder.writeFile(QStringLiteral("nastaveni.ini"),
                QByteArray("[program]\njazyk=") + QByteArray(item.Stored) + '\n');
        TMessageBoxAnswerer boxes;
        TfHlavni window;
        window.show();
        // The context names the locale and stored choice, so a failing case can be told apart from
        // the others.
        const QString context
            = QStringLiteral("%1, stored \"%2\"").arg(item.Locale, QString::fromUtf8(item.Stored));
        EXPECT_EQ(MenuAction(window, "mniProgram")->text(), QString::fromUtf8(item.Program))
            << context.toStdString();
        EXPECT_EQ(window.Language().Engine().SelLngName(), QString::fromUtf8(item.Selected))
            << context.toStdString();
        window.close();
    }
}
