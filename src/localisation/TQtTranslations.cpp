/*
 * Finds the QLocale a language name stands for and keeps Qt's qtbase translations for it installed
 * on the application while the object lives; each Select first takes off what an earlier call
 * installed.
 */
#include "TQtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

TQtTranslations::TQtTranslations() = default;

TQtTranslations::~TQtTranslations()
{
    // Only an installed translator is removed, because FInstalled stays false after a failed load
    // or install.
    if (FInstalled)
        QCoreApplication::removeTranslator(&FTranslator);
}

QLocale TQtTranslations::LocaleOfLanguage(const QString& lngName)
{
    // "English (UK)" names English.
    const QString name = lngName.section(QLatin1Char('('), 0, 0).trimmed();
    if (name.isEmpty())
        return QLocale::c();
    for (int code = QLocale::AnyLanguage + 1; code <= QLocale::LastLanguage; ++code) {
        const auto language = static_cast<QLocale::Language>(code);
        if (language == QLocale::C)
            continue;
        const QLocale locale(language);
        // Skips languages Qt has no locale data for, since their QLocale reports a different
        // language.
        if (locale.language() != language)
            continue;
        if (QLocale::languageToString(language).compare(name, Qt::CaseInsensitive) == 0
            || locale.nativeLanguageName().compare(name, Qt::CaseInsensitive) == 0)
            return locale;
    }
    return QLocale::c();
}

bool TQtTranslations::Select(const QString& lngName)
{
    if (FInstalled) {
        QCoreApplication::removeTranslator(&FTranslator);
        FInstalled = false;
    }
    const QLocale locale = LocaleOfLanguage(lngName);
    // Example: "Deutsch" matches German's native name, so load looks in Qt's translations folder
    // for files such as qtbase_de.qm; a name matching no language returns false here.
    if (locale.language() == QLocale::C
        || !FTranslator.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    FInstalled = QCoreApplication::installTranslator(&FTranslator);
    return FInstalled;
}
