/*
 * Picks the language a start shows and reads the user's message locale from the environment.
 * StartLanguageName prefers the configured name; otherwise it maps the locale to a QLocale
 * language and looks for a file whose name maps to it, trying the locale's language, then English,
 * then falling back to Czech.
 */
#include "StartLanguage.h"

#include "TLocalizator.h"
#include "TQtTranslations.h"

#include <QLocale>

namespace {

// Each file name is read as a locale, so the first file in list order wins when several names map
// to the same language.
QString LanguageOf(const QList<TLngFile>& languages, QLocale::Language language)
{
    for (const TLngFile& file : languages)
        if (TQtTranslations::LocaleOfLanguage(file.LngName).language() == language)
            return file.LngName;
    return {};
}

} // namespace

QString StartLanguageName(
    const QString& configured, const QList<TLngFile>& languages, const QString& localeName)
{
    if (!configured.isEmpty())
        return configured;
    // "cs_CZ.UTF-8": QLocale reads the part before the code set.
    const QLocale::Language language = QLocale(localeName.section(QLatin1Char('.'), 0, 0)).language();
    if (language == QLocale::Czech)
        return TLocalizator::CzechName();
    for (const QLocale::Language chosen : { language, QLocale::English }) {
        // A file whose name names no language cannot be the locale's.
        const QString name = chosen == QLocale::C ? QString() : LanguageOf(languages, chosen);
        if (!name.isEmpty())
            return name;
    }
    return TLocalizator::CzechName();
}

QString MessagesLocaleName()
{
    // The order gives LC_ALL precedence over LC_MESSAGES over LANG; a variable that is set but
    // empty is skipped.
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QString value = qEnvironmentVariable(variable);
        if (!value.isEmpty())
            return value;
    }
    return {};
}
