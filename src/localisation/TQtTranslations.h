#pragma once

#include <QLocale>
#include <QString>
#include <QTranslator>

// Qt's own texts (file dialogs, standard buttons, the context menus of text
// fields) in the program's language: Qt's translations from its
// translations folder (Debian's qt6-translations-l10n), installed on the
// application while this object lives.
class TQtTranslations
{
public:
    TQtTranslations();
    ~TQtTranslations();
    TQtTranslations(const TQtTranslations&) = delete;
    TQtTranslations& operator=(const TQtTranslations&) = delete;

    // The language of a language's name as the "Jazyk" menu shows it, in
    // English or in itself ("English", "Deutsch", "English (UK)", "čeština");
    // QLocale::C for a name that names no language.
    static QLocale LocaleOfLanguage(const QString& lngName);

    // Loads Qt's translations for that language; for a language Qt has none
    // of, Qt's texts stay in English. False when none was loaded.
    bool Select(const QString& lngName);
    // The translation file loaded, empty when none.
    QString LoadedFile() const { return FTranslator.filePath(); }

private:
    QTranslator FTranslator;
    bool FInstalled = false;
};
