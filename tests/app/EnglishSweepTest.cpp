// The shipped English, as a user meets it: the main window with every page,
// and the windows its menus and their buttons open, first in Czech, then
// after "English" is chosen from the "Jazyk" menu, then back in Czech. No
// Czech text may be left in English, and Czech must come back whole.
#include "LayoutFit.h"
#include "SourceTexts.h"
#include "TMessageBoxAnswerer.h"
#include "TestMessagesLocale.h"
#include "TestProgramFolder.h"
#include "TextSweep.h"
#include "app/widgets/TLanguageCommands.h"
#include "app/widgets/TfHlavni.h"
#include "browse/widgets/TSearchPage.h"
#include "database/DbWork.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbStatement.h"
#include "localisation/LngFiles.h"
#include "localisation/TLocalizator.h"
#include "recording/TMainDatabase.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

// A control that opens a window: a menu item, a button (or a check box that
// enables the next one), or a list whose popup menu comes up on a right click
// and whose item of that name (the first enabled one without a name) is chosen.
struct TOpener
{
    const char* Control;
    const char* Item = nullptr;
};

// The controls of the main window that open windows, and the controls inside
// those that open further windows.
const TOpener kMainWindowOpeners[]
    = { { "mniNastaveni" }, { "mniOProgramu" }, { "mniSeznamProvozovatelu" }, { "mniSeznamVyrobcu" },
          { "mniSeznamBodu" }, { "mniKresleni" }, { "btnAddWatch" }, { "vslMeasList", "mniPridatMereni" },
          { "vslDeviceList", "mniPridatZarizeni" }, { "vslSearchResults", "mniHledaniDoMapy" } };
const QMap<QString, QList<TOpener>> kInnerWindows {
    { QStringLiteral("fNastChov"),
        { { "btnPridejZarizeni" }, { "chkExtraBarvy" }, { "btnPridejRozsah" }, { "chkPouzitSkripty" },
            { "btnSkriptyParseru" } } },
    { QStringLiteral("fSezpro"), { { "vslProvozovatele" }, { "vslProhresky" } } },
    { QStringLiteral("fSezVyrobcu"), { { "vslVyrobci" } } },
    { QStringLiteral("TfPoi"), { { "btnPridej" } } },
    { QStringLiteral("TfMapDraw"), { { "btnPridej" } } },
};

// Takes the texts of each modal window of the program that comes up (not
// message boxes or file dialogs) and of each popup menu, opens their inner
// windows (a popup menu's first item), and closes the windows.
class TWindowCollector : public QObject
{
public:
    explicit TWindowCollector(QMap<QString, QString>& texts)
        : FTexts(texts)
    {
        connect(&FTimer, &QTimer::timeout, this, &TWindowCollector::Poll);
        FTimer.start(20);
    }

    QStringList Windows;

    void Open(QWidget* window, const TOpener& opener)
    {
        const QString name = QString::fromLatin1(opener.Control);
        FChoice = QString::fromLatin1(opener.Item);
        if (auto* action = window->findChild<QAction*>(name))
            action->trigger();
        else if (auto* button = window->findChild<QAbstractButton*>(name))
            button->click();
        else if (auto* list = window->findChild<QAbstractItemView*>(name))
            RightClick(list->viewport(), QPoint(5, 5));
        else
            ADD_FAILURE() << "no " << opener.Control << " in " << window->objectName().toStdString();
    }

private:
    // A right click as the system delivers it: press and release (which
    // focus the row under it), then the request for the popup menu.
    static void RightClick(QWidget* widget, const QPoint& at)
    {
        const QPointF global = widget->mapToGlobal(QPointF(at));
        for (const QEvent::Type type : { QEvent::MouseButtonPress, QEvent::MouseButtonRelease }) {
            QMouseEvent event(type, QPointF(at), global, Qt::RightButton,
                type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
        QContextMenuEvent request(QContextMenuEvent::Mouse, at, global.toPoint());
        QApplication::sendEvent(widget, &request);
    }

    void Poll()
    {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
            return Take(menu, [this, menu] { VisitMenu(menu); });
        QWidget* window = QApplication::activeModalWidget();
        if (!window || qobject_cast<QMessageBox*>(window) || qobject_cast<QFileDialog*>(window)
            || qobject_cast<QInputDialog*>(window))
            return;
        Take(window, [this, window] { Visit(window); });
    }

    void Take(QWidget* window, const std::function<void()>& visit)
    {
        if (window->property("skarvoSwept").toBool())
            return;
        window->setProperty("skarvoSwept", true);
        QTimer::singleShot(0, window, visit);
    }

    void Visit(QWidget* window)
    {
        Windows << window->objectName();
        FTexts.insert(WindowTexts(window));
        for (const TOpener& opener : kInnerWindows.value(window->objectName()))
            Open(window, opener);
        if (auto* dialog = qobject_cast<QDialog*>(window))
            dialog->reject();
        else
            window->close();
    }

    // The popup's items under the window that shows it; the wanted item chosen.
    void VisitMenu(QMenu* menu)
    {
        const QString window
            = menu->parentWidget() ? menu->parentWidget()->window()->objectName() : QString();
        const QMap<QString, QString> items = WindowTexts(menu);
        for (auto item = items.cbegin(); item != items.cend(); ++item)
            FTexts.insert(window + QStringLiteral("/popup") + item.key(), item.value());
        const QList<QAction*> actions = menu->actions();
        const auto chosen = std::find_if(actions.cbegin(), actions.cend(), [this](QAction* action) {
            return FChoice.isEmpty() ? action->isEnabled() && !action->isSeparator()
                                     : action->objectName() == FChoice;
        });
        if (chosen == actions.cend()) {
            ADD_FAILURE() << "no " << FChoice.toStdString() << " in the popup of " << window.toStdString();
            menu->setProperty("skarvoSwept", QVariant());
            menu->close();
            return;
        }
        menu->setActiveAction(*chosen);
        // A menu the window keeps comes up again on the next right click.
        menu->setProperty("skarvoSwept", QVariant());
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    }

    QMap<QString, QString>& FTexts;
    QString FChoice;
    QTimer FTimer;
};

// Runs a check on the first modal window of the program that comes up, then closes it.
class TModalCheck : public QObject
{
public:
    explicit TModalCheck(std::function<void(QWidget*)> check)
        : FCheck(std::move(check))
    {
        connect(&FTimer, &QTimer::timeout, this, [this] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog || qobject_cast<QMessageBox*>(dialog) || FDone)
                return;
            FDone = true;
            QTimer::singleShot(0, dialog, [this, dialog] {
                FCheck(dialog);
                dialog->reject();
            });
        });
        FTimer.start(20);
    }

private:
    std::function<void(QWidget*)> FCheck;
    bool FDone = false;
    QTimer FTimer;
};

// A measurement with a device seen at a place, an operator, and the device
// found by its SSID on the search page, so the windows that add a device to a
// measurement, an offence to an operator and found devices to the map open.
void PrepareUserData(TfHlavni& window)
{
    TFbTransaction& transaction = window.Database().Connection().ibtrHlavni;
    for (const char* sql : { "INSERT INTO mereni (id, nazev, datum) VALUES (101, 'R1', '2024-05-01')",
             "INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, last_ssid, last_freq, last_date, "
             "last_lat, last_long, last_lat_char, last_long_char) VALUES (1, -1, 101, '00:0C:42:00:00:01', "
             "'A', "
             "'n1', 2412, '2024-05-01', 50.5, 14.25, 'N', 'E')",
             "INSERT INTO provozovatel (id, name) VALUES (1, 'P1')" })
        TFbStatement(transaction, QString::fromLatin1(sql)).Execute();
    CommitWork(&transaction, false);
    window.SearchPage().edtSsid->setText(QStringLiteral("n1"));
    window.SearchPage().btnSearchRecords->click();
}

// Every text of the main window (each page shown once) and of the windows
// its menus open.
QMap<QString, QString> ProgramTexts(TfHlavni& window, QStringList* windows)
{
    QTabWidget& pages = window.Pages();
    for (int i = 0; i < pages.count(); ++i) {
        pages.setCurrentIndex(i);
        QApplication::processEvents();
    }
    pages.setCurrentIndex(0);
    QMap<QString, QString> texts = WindowTexts(&window);
    for (const TOpener& opener : kMainWindowOpeners) {
        TWindowCollector collector(texts);
        collector.Open(&window, opener);
        *windows << collector.Windows;
    }
    return texts;
}

// Texts the English keeps as they are (names, units, abbreviations): rows
// whose translation is the Czech text itself.
QSet<QString> SameInEnglish(const QString& lngPath)
{
    QSet<QString> same;
    for (const TLngData& row :
        ReadLngRows({ lngPath, QStringLiteral("SYSDBA"), QStringLiteral("lockerbox") }))
        if (row.Value_Translated == row.Value_Original)
            same.insert(row.Value_Original);
    return same;
}

// Texts that are no program texts: the program's name and version, the
// languages by their own names, the radio's band names and the user's
// frequency ranges.
bool IsName(const QString& path, const QString& text)
{
    static const char* const names[] = { "/mniJazyk/", "/cbbBand:", "/cbbFreqRange:", "/cbbMikrotik:" };
    for (const char* name : names)
        if (path.contains(QLatin1String(name)))
            return true;
    return text.startsWith(QStringLiteral("Skarvo ver. "));
}

bool HasWords(const QString& text)
{
    int letters = 0;
    for (const QChar c : text)
        letters += c.isLetter() ? 1 : 0;
    return letters >= 2;
}

// Czech texts of the source that no language row carries: the built-in
// language's own name (a language file names itself in its INFO), and the
// user's own data, the default frequency ranges and offence names the user
// edits in the settings.
const QSet<QString> kNoLanguageRows {
    QString::fromUtf8("čeština"),
    QString::fromUtf8(
        "default         celé pásmo;4000-6000   5MHz krok cele pasmo;5150-5350   Indoor;5640           "
        "Radar Skalky;5620           Radar Brdy;5150-5350,5720-6000 indoor+up;5150-5350,5640,5720-6000 "
        "indoor+rad+up;"),
    QString::fromUtf8("indoor,radar,nadpásmo,podpásmo,mimo pásmo,"),
};

} // namespace

// Every text the program may show (each Czech text of its source and each
// text it hands to TrText/TrFormat) has its English row, so no message box,
// status text or window built later can come up in Czech.
TEST(EnglishSweep, EveryProgramTextHasAnEnglishRow)
{
    QSet<QString> english;
    for (const TLngData& row : ReadLngRows(
             { QStringLiteral(SKARVO_ENGLISH_LNG), QStringLiteral("SYSDBA"), QStringLiteral("lockerbox") }))
        if (!row.Value_Translated.isEmpty())
            english.insert(row.Value_Original);
    const QList<TSourceText> texts = ProgramSourceTexts(QStringLiteral(SKARVO_SOURCE_DIR "/src"));
    ASSERT_GT(texts.size(), 500);
    QStringList missing;
    for (const TSourceText& text : texts)
        if (!text.LogOnly && !english.contains(text.Text) && !kNoLanguageRows.contains(text.Text))
            missing << QStringLiteral("%1:%2: %3").arg(text.File).arg(text.Line).arg(text.Text);
    EXPECT_TRUE(missing.isEmpty()) << missing.size() << " texts without English:\n"
                                   << missing.join('\n').toStdString();
}

// The reader of the source finds the texts after any kind of quote: a
// prefixed character literal or a digit separator does not open a text that
// swallows the rest of the file, and a quote left open ends with the file.
TEST(EnglishSweep, SourceReaderFindsTextsAfterCharactersAndNumbers)
{
    struct TCase
    {
        const char* Source;
        QStringList Texts;
    };
    const TCase cases[] = {
        { "a = b + u'/';\nShow(\"Přidat\");\n", { QString::fromUtf8("Přidat") } },
        { "a = L'x' + U'y' + u8'z';\nShow(\"Přidat\");\n", { QString::fromUtf8("Přidat") } },
        { "n = 1'000 + 0xFF'FF;\nShow(\"Přidat\");\n", { QString::fromUtf8("Přidat") } },
        { "c = '\\'';\nShow(\"Přidat\" \" řádek\");\n", { QString::fromUtf8("Přidat řádek") } },
        { "Show(\"Přidat\");\nc = u'", { QString::fromUtf8("Přidat") } },
        { "Show(\"Přidat", { QString::fromUtf8("Přidat") } },
    };
    for (const TCase& c : cases) {
        TestProgramFolder folder;
        folder.writeFile(QStringLiteral("src/Texts.cpp"), QByteArray(c.Source));
        QStringList found;
        for (const TSourceText& text : ProgramSourceTexts(folder.filePath(QStringLiteral("src"))))
            found << text.Text;
        EXPECT_EQ(found, c.Texts) << c.Source;
    }
}

TEST(EnglishSweep, EnglishLeavesNoCzechAndCzechComesBackWhole)
{
    // A Czech user: the window starts in Czech.
    const TestMessagesLocale czechUser("cs_CZ.UTF-8");
    TestProgramFolder folder;
    QDir().mkpath(folder.filePath(QStringLiteral("lng")));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(SKARVO_ENGLISH_LNG), folder.filePath(QStringLiteral("lng/English.lng"))));
    const QSet<QString> same = SameInEnglish(QStringLiteral(SKARVO_ENGLISH_LNG));
    TMessageBoxAnswerer boxes;
    TfHlavni window;
    window.show();
    PrepareUserData(window);
    QAction* english = nullptr;
    QAction* czech = nullptr;
    for (QAction* item : window.findChild<QMenu*>(QStringLiteral("mniJazyk"))->actions())
        (item->text() == QStringLiteral("English") ? english : czech) = item;
    ASSERT_NE(english, nullptr);

    QStringList windows;
    const QMap<QString, QString> inCzech = ProgramTexts(window, &windows);
    EXPECT_GE(windows.size(), int(std::size(kMainWindowOpeners))) << windows.join(' ').toStdString();
    ASSERT_GT(inCzech.size(), 300);
    std::printf("%d texts in %s\n", int(inCzech.size()), qPrintable(windows.join(' ')));

    english->trigger();
    const int boxesBefore = boxes.Seen().size();
    QStringList englishWindows;
    const QMap<QString, QString> inEnglish = ProgramTexts(window, &englishWindows);
    EXPECT_EQ(englishWindows, windows);
    QStringList czechLeft;
    for (auto text = inEnglish.cbegin(); text != inEnglish.cend(); ++text) {
        const bool unchanged = inCzech.value(text.key()) == text.value() && HasWords(text.value())
            && !same.contains(text.value());
        if ((HasCzechLetters(text.value()) || unchanged) && !IsName(text.key(), text.value()))
            czechLeft << text.key() + QStringLiteral(" = ") + text.value();
    }
    for (const QString& box : boxes.Seen().mid(boxesBefore))
        if (HasCzechLetters(box))
            czechLeft << QStringLiteral("message box: ") + box;
    EXPECT_TRUE(czechLeft.isEmpty()) << czechLeft.size() << " Czech texts in English:\n"
                                     << czechLeft.join('\n').toStdString();

    czech->trigger();
    QStringList czechWindows;
    const QMap<QString, QString> backInCzech = ProgramTexts(window, &czechWindows);
    QStringList notBack;
    // The status bar's tooltip repeats the workers' live states, which may
    // change between the two readings.
    const auto isLive = [](const QString& key) { return key.endsWith(QStringLiteral("/StatusBar:Hint")); };
    for (auto text = inCzech.cbegin(); text != inCzech.cend(); ++text)
        if (backInCzech.value(text.key()) != text.value() && !isLive(text.key()))
            notBack << text.key() + QStringLiteral(" = ") + backInCzech.value(text.key())
                    + QStringLiteral(", was ") + text.value();
    EXPECT_TRUE(notBack.isEmpty()) << notBack.size() << " texts not back in Czech:\n"
                                   << notBack.join('\n').toStdString();
    window.close();
}

// English at the windows' default sizes: no cut button caption, label, tab
// or column header in the main window (every page) and the settings dialog.
TEST(EnglishSweep, EnglishFitsTheDefaultSizes)
{
    TestProgramFolder folder;
    QDir().mkpath(folder.filePath(QStringLiteral("lng")));
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(SKARVO_ENGLISH_LNG), folder.filePath(QStringLiteral("lng/English.lng"))));
    TMessageBoxAnswerer boxes;
    TfHlavni window;
    window.show();
    for (QAction* item : window.findChild<QMenu*>(QStringLiteral("mniJazyk"))->actions())
        if (item->text() == QStringLiteral("English"))
            item->trigger();
    ASSERT_EQ(window.Language().Engine().SelLngName(), QStringLiteral("English"));

    QStringList cut;
    QTabWidget& pages = window.Pages();
    for (int i = 0; i < pages.count(); ++i) {
        pages.setCurrentIndex(i);
        QApplication::processEvents();
        cut << CutTexts(&window);
    }
    QStringList settingsPages;
    TModalCheck settings([&](QWidget* dialog) {
        auto* stack = dialog->findChild<QStackedWidget*>(QStringLiteral("pcStranky"));
        for (int i = 0; stack && i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            QApplication::processEvents();
            cut << CutTexts(dialog);
        }
        settingsPages << dialog->objectName();
    });
    window.findChild<QAction*>(QStringLiteral("mniNastaveni"))->trigger();
    EXPECT_EQ(settingsPages, QStringList { QStringLiteral("fNastChov") });
    cut.removeDuplicates();
    EXPECT_TRUE(cut.isEmpty()) << cut.size() << " cut texts:\n" << cut.join('\n').toStdString();
    window.close();
}
