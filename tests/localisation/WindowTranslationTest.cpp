/*
 * Tests TWindowTranslator, which applies the rows of the selected language to a window's widgets,
 * and WinControl_ScanOriginals, which collects a window's Czech texts as rows. TTestWindow builds
 * each kind of component with Czech texts and object names. Rows address a component by window
 * name, component name and a property path such as "Items[mniSoubor][1].Caption" or
 * "Header.Columns[2].Text", which mix names and indices. The tests check translating a window from
 * any of its widgets, restoring Czech, ignoring properties and indices that do not apply, and
 * choosing rows for window copies and dialogs.
 */
#include "IsqlLngFile.h"
#include "app/widgets/TStatusBarPanels.h"
#include "localisation/TLocalizator.h"
#include "localisation/widgets/LngOriginals.h"
#include "localisation/widgets/TWindowTranslator.h"
#include "TestProgramFolder.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Sets the object name and returns the same pointer, so a widget is created and named in one
// expression; rows find components by these names.
template <typename T>
T* Named(T* object, const char* name)
{
    object->setObjectName(QString::fromLatin1(name));
    return object;
}

// A window with one component of every kind a language file addresses.
class TTestWindow : public QMainWindow
{
public:
    // The name becomes the window name used in rows. The close action and the popup item stay
    // unnamed, so rows reach them by index. Items[mniSoubor][1] is "Zavřít", the second action
    // after "Otevřít" at 0.
    explicit TTestWindow(const char* name)
    {
        setObjectName(QString::fromLatin1(name));
        setWindowTitle(QStringLiteral("Zkušební okno"));
        menuBar()->setObjectName(QStringLiteral("mmTest"));
        fileMenu = Named(menuBar()->addMenu(QStringLiteral("Soubor")), "mniSoubor");
        open = Named(fileMenu->addAction(QStringLiteral("Otevřít")), "mniOtevrit");
        close = fileMenu->addAction(QStringLiteral("Zavřít"));
        moreMenu = Named(fileMenu->addMenu(QStringLiteral("Další")), "mniDalsi");
        print = Named(moreMenu->addAction(QStringLiteral("Tisk")), "mniTisk");
        // A context menu outside the menu bar; its rows are under its own name, pmSeznam.
        popup = Named(new QMenu(this), "pmSeznam");
        popupItem = popup->addAction(QStringLiteral("Kopírovat"));

        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        save = Named(new QPushButton(QStringLiteral("Uložit"), central), "btnUlozit");
        parity = Named(new QComboBox(central), "cbbParita");
        parity->addItems({ QStringLiteral("N - žádná"), QStringLiteral("O - sudá"), QStringLiteral("E - lichá") });
        pages = Named(new QTabWidget(central), "pcStranky");
        pages->addTab(Named(new QWidget, "tsPrvni"), QStringLiteral("První"));
        pages->addTab(Named(new QWidget, "tsDruha"), QStringLiteral("Druhá"));
        list = Named(new QTreeView(central), "vslSeznam");
        // Three columns parented to the tree; the header labels are what column rows change.
        model = new QStandardItemModel(0, 3, list);
        model->setHorizontalHeaderLabels({ QStringLiteral("MAC"), QStringLiteral("POZNÁMKA"), QStringLiteral("ČAS") });
        list->setModel(model);
        // The status bar panels that rows address as "StatusBar" Panels[n]; the tests expect their
        // texts to end in ": ".
        panels = new TStatusBarPanels(central);
        for (QWidget* widget : std::initializer_list<QWidget*> { save, parity, pages, list, panels })
            layout->addWidget(widget);
        setCentralWidget(central);
    }

    // Reads the display role of a column header; tooltip rows write a different role.
    QString Header(int column) const { return model->headerData(column, Qt::Horizontal).toString(); }

    QMenu* fileMenu;
    QAction* open;
    QAction* close;
    QMenu* moreMenu;
    QAction* print;
    QMenu* popup;
    QAction* popupItem;
    QPushButton* save;
    QComboBox* parity;
    QTabWidget* pages;
    QTreeView* list;
    QStandardItemModel* model;
    TStatusBarPanels* panels;
};

// Fixture with a fresh program folder per test, holding the "lng" folder.
class WindowTranslationTest : public ::testing::Test
{
protected:
    void SetUp() override { QDir().mkpath(folder.filePath(QStringLiteral("lng"))); }

    // The language "English", made by isql-fb.
    void WriteEnglish()
    {
        QString output;
        // Beside rows that must apply, the file holds traps. Rows for objectName and styleSheet
        // must be ignored. Indices 9 and 7 are out of range, and mniNic does not exist. An empty
        // translation must restore Czech. A btnOk row under fTest must not reach a dialog's
        // button.
        ASSERT_TRUE(WriteLngWithIsql(folder.filePath(QStringLiteral("lng/en.lng")), QStringLiteral("English"),
            {
                IsqlRow("fTest", "fTest", "Caption", "Zkušební okno", "Test window"),
                IsqlRow("fTest", "btnUlozit", "Caption", "Uložit", "Save"),
                IsqlRow("fTest", "btnUlozit", "Hint", "", "Saves everything"),
                // Other properties are never set, whatever the file says.
                IsqlRow("fTest", "btnUlozit", "objectName", "btnUlozit", "hacked"),
                IsqlRow("fTest", "btnUlozit", "styleSheet", "", "background: red"),
                IsqlRow("fTest", "cbbParita", "Items.Strings[1]", "O - sudá", "O - odd"),
                IsqlRow("fTest", "cbbParita", "Items.Strings[9]", "?", "out of range"),
                IsqlRow("fTest", "mmTest", "Items[mniSoubor].Caption", "Soubor", "File"),
                IsqlRow("fTest", "mmTest", "Items[mniSoubor][1].Caption", "Zavřít", "Close"),
                IsqlRow("fTest", "mmTest", "Items[0][mniDalsi][mniTisk].Caption", "Tisk", "Print"),
                IsqlRow("fTest", "mmTest", "Items[mniSoubor][mniOtevrit].Hint", "", "Opens a file"),
                IsqlRow("fTest", "mmTest", "Items[mniNic].Caption", "?", "nothing"),
                IsqlRow("fTest", "mniOtevrit", "Caption", "Otevřít", "Open"),
                IsqlRow("fTest", "pmSeznam", "Items[0].Caption", "Kopírovat", "Copy"),
                IsqlRow("fTest", "pcStranky", "Pages[tsDruha].Caption", "Druhá", "Second"),
                IsqlRow("fTest", "pcStranky", "Pages[0].Hint", "", "The first page"),
                IsqlRow("fTest", "vslSeznam", "Header.Columns[1].Text", "POZNÁMKA", "NOTE"),
                IsqlRow("fTest", "vslSeznam", "Header.Columns[2].Hint", "", "Time of the last sighting"),
                IsqlRow("fTest", "vslSeznam", "Header.Columns[7].Text", "?", "nothing"),
                IsqlRow("fTest", "StatusBar", "Panels[1].Text", "KOMPAS", "COMPASS"),
                IsqlRow("fTest", "StatusBar", "Panels[9].Text", "?", "nothing"),
                // Untranslated: applying it restores the Czech text.
                IsqlRow("fTest", "cbbParita", "Items.Strings[0]", "N - žádná", ""),
                IsqlRow("fDialog", "btnOk", "Caption", "Potvrdit", "Confirm"),
                IsqlRow("fTest", "btnOk", "Caption", "Potvrdit", "WRONG WINDOW"),
            },
            &output))
            << output.toStdString();
    }

    TestProgramFolder folder;
};

} // namespace

TEST_F(WindowTranslationTest, IsqlMadeFileTranslatesEveryKindOfComponent)
{
    WriteEnglish();
    TLocalizator engine(QStringLiteral("lng"), QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    engine.SetSelLngName(QStringLiteral("English"));
    ASSERT_TRUE(engine.LastError().isEmpty()) << engine.LastError().toStdString();
    TWindowTranslator translator(engine);
    TTestWindow window("fTest");
    // Changed in code so that the row with an empty translation is seen to put back the Czech
    // text.
    window.parity->setItemText(0, QStringLiteral("changed"));

    // Passing one child widget translates the whole window it belongs to, title and menus
    // included.
    translator.WinControl_Translate(window.parity);

    EXPECT_TRUE(translator.LastError().isEmpty());
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Test window"));
    EXPECT_EQ(window.save->text(), QStringLiteral("Save"));
    EXPECT_EQ(window.save->toolTip(), QStringLiteral("Saves everything"));
    // Only caption and hint rows take effect: the name and the style sheet are unchanged.
    EXPECT_EQ(window.save->objectName(), QStringLiteral("btnUlozit"));
    EXPECT_TRUE(window.save->styleSheet().isEmpty());
    EXPECT_EQ(window.parity->itemText(0), QStringLiteral("N - žádná"));
    EXPECT_EQ(window.parity->itemText(1), QStringLiteral("O - odd"));
    // Item 2 has no row, and the row for item 9 neither fails nor adds items.
    EXPECT_EQ(window.parity->itemText(2), QStringLiteral("E - lichá"));
    EXPECT_EQ(window.parity->count(), 3);
    EXPECT_EQ(window.fileMenu->title(), QStringLiteral("File"));
    EXPECT_EQ(window.close->text(), QStringLiteral("Close"));
    EXPECT_EQ(window.print->text(), QStringLiteral("Print"));
    EXPECT_EQ(window.open->text(), QStringLiteral("Open"));
    EXPECT_EQ(window.open->toolTip(), QStringLiteral("Opens a file"));
    // No row names this submenu's own caption, so it stays Czech, while its "Tisk" action is
    // reached through index 0 and two names.
    EXPECT_EQ(window.moreMenu->title(), QStringLiteral("Další"));
    EXPECT_EQ(window.popupItem->text(), QStringLiteral("Copy"));
    // Tab 0 has only a hint row, so its caption stays Czech.
    EXPECT_EQ(window.pages->tabText(0), QStringLiteral("První"));
    EXPECT_EQ(window.pages->tabText(1), QStringLiteral("Second"));
    EXPECT_EQ(window.pages->tabToolTip(0), QStringLiteral("The first page"));
    EXPECT_EQ(window.Header(0), QStringLiteral("MAC"));
    EXPECT_EQ(window.Header(1), QStringLiteral("NOTE"));
    EXPECT_EQ(window.model->headerData(2, Qt::Horizontal, Qt::ToolTipRole).toString(),
        QStringLiteral("Time of the last sighting"));
    // The Panels[1] row lands on spCompas; spGps has no row and keeps its text.
    EXPECT_EQ(window.panels->PanelText(TStatusBarPanels::spCompas), QStringLiteral("COMPASS: "));
    EXPECT_EQ(window.panels->PanelText(TStatusBarPanels::spGps), QStringLiteral("GPS: "));
}

TEST_F(WindowTranslationTest, SecondCopyAndDialogsUseTheirOwnWindowsRows)
{
    WriteEnglish();
    TLocalizator engine(QStringLiteral("lng"), QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    TWindowTranslator translator(engine);
    // A copy named with a suffix, "_2", is expected to use the rows of fTest.
    TTestWindow copy("fTest_2");
    translator.WinControl_Translate(&copy);
    // Without a selection nothing changes, and the error is kept on the translator.
    EXPECT_EQ(translator.LastError(), QStringLiteral("Language isn't selected"));
    EXPECT_EQ(copy.save->text(), QStringLiteral("Uložit"));

    engine.SetSelLngName(QStringLiteral("English"));
    translator.WinControl_Translate(&copy);
    EXPECT_EQ(copy.save->text(), QStringLiteral("Save"));

    // A dialog parented to the window is a window of its own.
    auto* dialog = Named(new QDialog(&copy), "fDialog");
    auto* ok = Named(new QPushButton(QStringLiteral("Potvrdit"), dialog), "btnOk");
    auto* onWindow = Named(new QPushButton(QStringLiteral("Potvrdit"), copy.centralWidget()), "btnOk");
    // A dialog has its own window name, so its button takes the fDialog row. The button on the
    // main window has no row of its own and stays Czech.
    translator.WinControl_Translate(ok);
    EXPECT_EQ(ok->text(), QStringLiteral("Confirm"));
    EXPECT_EQ(onWindow->text(), QStringLiteral("Potvrdit"));

    // Installed on the application, the translator translates a window when it is shown.
    auto* shown = Named(new QDialog(&copy), "fDialog");
    auto* shownOk = Named(new QPushButton(QStringLiteral("Potvrdit"), shown), "btnOk");
    // As an application event filter it translates a window when the window is shown; show() does
    // this before the filter is removed.
    qApp->installEventFilter(&translator);
    shown->show();
    qApp->removeEventFilter(&translator);
    EXPECT_EQ(shownOk->text(), QStringLiteral("Confirm"));
}

TEST_F(WindowTranslationTest, ScannedOriginalsSavedByTheEngineTranslateAnotherCopy)
{
    TLocalizator engine(QStringLiteral("lng"), QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    TTestWindow window("fTest");
    window.save->setToolTip(QStringLiteral("Uloží vše"));
    TLngDataList& rows = engine.ScanBuffer();
    // A rule naming only cbbParita keeps the combobox items out of the scan.
    const TRuleList forbidden { { QStringLiteral("cbbParita"), {}, {} } };
    // Scanning from one button collects the whole window; an empty result means no error.
    ASSERT_TRUE(WinControl_ScanOriginals(window.save, nullptr, &forbidden, rows).isEmpty());

    QHash<QString, QString> found;
    for (const TLngData& row : rows) {
        EXPECT_EQ(row.FormFrame_Name, QStringLiteral("fTest"));
        found.insert(row.Component_Name + QLatin1Char(' ') + row.Property_Name, row.Value_Original);
    }
    const std::pair<const char*, const char*> expected[] = {
        { "fTest Caption", "Zkušební okno" },
        { "btnUlozit Caption", "Uložit" },
        { "btnUlozit Hint", "Uloží vše" },
        { "mmTest Items[mniSoubor].Caption", "Soubor" },
        { "mmTest Items[mniSoubor][1].Caption", "Zavřít" },
        { "mmTest Items[mniSoubor][mniDalsi][mniTisk].Caption", "Tisk" },
        { "pmSeznam Items[0].Caption", "Kopírovat" },
        { "pcStranky Pages[tsDruha].Caption", "Druhá" },
        { "vslSeznam Header.Columns[2].Text", "ČAS" },
        { "StatusBar Panels[2].Text", "ROTÁTOR" },
    };
    for (const auto& [key, text] : expected)
        EXPECT_EQ(found.value(QString::fromUtf8(key)), QString::fromUtf8(text)) << key;
    // The forbidden combobox gives no row, and the named action has no row under its own name:
    // menu items are recorded by their path under mmTest.
    EXPECT_FALSE(found.contains(QStringLiteral("cbbParita Items.Strings[0]")));
    EXPECT_FALSE(found.contains(QStringLiteral("mniOtevrit Caption")));

    // The "EN " prefix ties each translated text to its original.
    for (TLngData& row : rows)
        row.Value_Translated = QStringLiteral("EN ") + row.Value_Original;
    engine.SaveLngFile(QStringLiteral("en.lng"), QStringLiteral("English"), QString(), false);
    ASSERT_TRUE(engine.LastError().isEmpty()) << engine.LastError().toStdString();
    // Rescans the folder so that the newly written en.lng can be selected.
    engine.Init();
    engine.SetSelLngName(QStringLiteral("English"));
    ASSERT_TRUE(engine.LastError().isEmpty()) << engine.LastError().toStdString();

    TTestWindow copy("fTest_2");
    // A temporary translator is enough: the texts are set on the copy's widgets.
    TWindowTranslator(engine).WinControl_Translate(&copy);
    EXPECT_EQ(copy.windowTitle(), QStringLiteral("EN Zkušební okno"));
    EXPECT_EQ(copy.print->text(), QStringLiteral("EN Tisk"));
    EXPECT_EQ(copy.close->text(), QStringLiteral("EN Zavřít"));
    EXPECT_EQ(copy.pages->tabText(1), QStringLiteral("EN Druhá"));
    EXPECT_EQ(copy.Header(2), QStringLiteral("EN ČAS"));
    EXPECT_EQ(copy.panels->PanelText(TStatusBarPanels::spRotator), QStringLiteral("EN ROTÁTOR: "));
    // No row was scanned for the combobox, so its item stays Czech.
    EXPECT_EQ(copy.parity->itemText(0), QStringLiteral("N - žádná"));
}

// Controls without a row of their own (unnamed ones, texts set in code) are
// translated by their Czech wording, and go back to Czech, also when code set
// them in the language chosen.
TEST_F(WindowTranslationTest, TextRowsTranslateUnnamedControlsBothWays)
{
    TLocalizator engine(QStringLiteral("lng"), QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    // Rows without a component, matched by Czech wording alone; the label, the placeholder and the
    // unnamed popup item have no component rows.
    const std::pair<const char*, const char*> texts[] = {
        { "Název měření:", "Survey name:" },
        { "Název měření", "Survey name" },
        { "Kopírovat", "Copy" },
        { "Uložit", "Save" },
        { "N - žádná", "N - none" },
    };
    for (const auto& [czech, english] : texts) {
        engine.Constant_Add(QString::fromUtf8(czech), QString(), false);
        engine.ScanBuffer().last().Value_Translated = QString::fromUtf8(english);
    }
    engine.SaveLngFile(QStringLiteral("en.lng"), QStringLiteral("English"), QString(), false);
    engine.Init();
    engine.SetSelLngName(QStringLiteral("English"));
    ASSERT_EQ(engine.SelLngName(), QStringLiteral("English")) << engine.LastError().toStdString();
    // Kept so that English texts can be mapped back to Czech after the selection is cleared.
    const std::shared_ptr<const TLngTable> english = engine.Table();

    TTestWindow window("fTest");
    auto* label = new QLabel(QStringLiteral("Název měření:"), window.centralWidget());
    auto* edit = new QLineEdit(window.centralWidget());
    edit->setPlaceholderText(QStringLiteral("Název měření"));
    edit->setText(QStringLiteral("Kopírovat"));
    auto* setInCode = new QLabel(window.centralWidget());
    TWindowTranslator translator(engine);

    translator.WinControl_Translate(&window);
    // Set in code while English is selected, so this label holds the English "Save".
    setInCode->setText(engine.Tr(QStringLiteral("Uložit")));
    EXPECT_EQ(label->text(), QStringLiteral("Survey name:"));
    EXPECT_EQ(edit->placeholderText(), QStringLiteral("Survey name"));
    // A line edit's text is user input and is not translated; its placeholder is.
    EXPECT_EQ(edit->text(), QStringLiteral("Kopírovat")) << "what the user typed stays";
    EXPECT_EQ(window.popupItem->text(), QStringLiteral("Copy"));
    EXPECT_EQ(window.save->text(), QStringLiteral("Save"));
    EXPECT_EQ(window.parity->itemText(0), QStringLiteral("N - none"));

    engine.SetSelLngName(QString());
    // With the selection cleared, the kept table maps each English text back to its Czech row,
    // including the one set in code.
    translator.WinControl_RestoreOriginals(&window, *english);
    EXPECT_EQ(label->text(), QString::fromUtf8("Název měření:"));
    EXPECT_EQ(edit->placeholderText(), QString::fromUtf8("Název měření"));
    EXPECT_EQ(window.popupItem->text(), QString::fromUtf8("Kopírovat"));
    EXPECT_EQ(setInCode->text(), QString::fromUtf8("Uložit"));
    EXPECT_EQ(window.parity->itemText(0), QString::fromUtf8("N - žádná"));

    // Translating again takes the label set in code from Czech back to English.
    engine.SetSelLngName(QStringLiteral("English"));
    translator.WinControl_Translate(&window);
    EXPECT_EQ(label->text(), QStringLiteral("Survey name:"));
    EXPECT_EQ(setInCode->text(), QStringLiteral("Save"));
}
