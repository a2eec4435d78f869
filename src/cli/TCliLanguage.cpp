/*
 * Sets up the run's language by loading the program folder's settings and, only when the folder
 * "lng" exists, building the language engine from it, choosing the start language and installing
 * it as the translator. Qt's own translations then follow the chosen name, or Czech when there is
 * no engine. The destructor uninstalls the translator only when one was installed.
 */
#include "TCliLanguage.h"

#include "core/ProgramFolder.h"
#include "core/Translation.h"
#include "localisation/StartLanguage.h"
#include "localisation/TLocalizator.h"
#include "settings/TNastaveni.h"

#include <QDir>

TCliLanguage::TCliLanguage()
{
    TNastaveni settings;
    settings.Load();
    QString selected = TLocalizator::CzechName();
    if (QDir(ProgramPath(QStringLiteral("lng"))).exists()) {
        FEngine = std::make_unique<TLocalizator>(QStringLiteral("lng"), settings.DbUser, settings.DbPassword);
        const QString name
            = StartLanguageName(settings.SelLanguage, FEngine->LngList(), MessagesLocaleName());
        // The engine's selection is changed only for a name other than Czech.
        if (name != TLocalizator::CzechName())
            FEngine->SetSelLngName(name);
        // An empty selection in the engine keeps the Czech name for Qt's translations.
        if (!FEngine->SelLngName().isEmpty())
            selected = FEngine->SelLngName();
        SetTranslator(FEngine.get());
    }
    FQtTranslations.Select(selected);
}

TCliLanguage::~TCliLanguage()
{
    if (FEngine)
        SetTranslator(nullptr);
}
