#pragma once

#include "localisation/TQtTranslations.h"

#include <QObject>
#include <memory>

class QMenu;
class QMenuBar;
class QWidget;
class TLocalizator;
class TNastaveni;
class TWindowTranslator;

// The translation engine of the program and its menu "Jazyk": Czech and one
// item per language file (hidden without any), a click selects the language,
// stores it as the setting "jazyk" and asks the main window to retranslate
// itself.
// While it lives, it is the program's translator, and every window shown is
// translated into the selected language.
class TLanguageCommands : public QObject
{
    Q_OBJECT

public:
    TLanguageCommands(TNastaveni& settings, QWidget* mainWindow);
    ~TLanguageCommands() override;

    TLocalizator& Engine() { return *FEngine; }
    TWindowTranslator& Translator() { return *FTranslator; }
    const TQtTranslations& QtTranslations() const { return FQtTranslations; }

    // CreateLngMenu.
    void AddMenu(QMenuBar* menuBar);
    // "Vytvořit jazykový soubor..." in the given menu.
    void AddAuthoringAction(QMenu* menu);
    // The Czech texts of the main window (its pages, menus, lists and status
    // panels) go into the language file of the name the user gives, with
    // empty translations for a translator to fill in; a file of that name
    // keeps its translations and gains the rows it lacks. With a language
    // selected, the new file starts from that language's rows and
    // translations.
    void CreateLanguageFile();
    // The first show: the stored language (on the first start the user's
    // locale's), unless it is Czech or already selected.
    void SelectStoredLanguage();
    // JazykZmenaClick with the menu item of that language name.
    void ChooseLanguage(const QString& name);

signals:
    // A language was selected: the main window retranslates itself and the
    // texts it composes (ChangeLanguage).
    void LanguageChanged();

private:
    void FillMenu();
    void CheckSelectedItem();
    // The rows of the selected language join the scan buffer; the failure text, empty on success.
    QString AddSelectedLanguageRows();
    // Qt's own texts follow the selected language (Czech without one).
    void SelectQtTranslations();

    TNastaveni& FSettings;
    QWidget* FMainWindow;
    std::unique_ptr<TLocalizator> FEngine;
    TWindowTranslator* FTranslator;
    TQtTranslations FQtTranslations;
    QMenu* mniJazyk = nullptr;
};
