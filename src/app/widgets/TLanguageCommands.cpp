#include "TLanguageCommands.h"

#include "core/Translation.h"
#include "localisation/TLocalizator.h"
#include "localisation/widgets/TWindowTranslator.h"
#include "settings/TNastaveni.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

TLanguageCommands::TLanguageCommands(TNastaveni& settings, QWidget* mainWindow)
    : QObject(mainWindow)
    , FSettings(settings)
    , FMainWindow(mainWindow)
    , FEngine(std::make_unique<TLocalizator>(QStringLiteral("lng"), settings.DbUser, settings.DbPassword))
    , FTranslator(new TWindowTranslator(*FEngine, this))
{
    SetTranslator(FEngine.get());
    qApp->installEventFilter(FTranslator);
}

TLanguageCommands::~TLanguageCommands()
{
    qApp->removeEventFilter(FTranslator);
    SetTranslator(nullptr);
}

void TLanguageCommands::AddMenu(QMenuBar* menuBar)
{
    mniJazyk = menuBar->addMenu(TrText(QStringLiteral("Jazyk")));
    mniJazyk->setObjectName(QStringLiteral("mniJazyk"));
    auto* group = new QActionGroup(mniJazyk);
    // Czech, the language the program is written in, needs no file.
    QList<TLngFile> languages { TLngFile { QString(), TLocalizator::CzechName(), QImage() } };
    languages += FEngine->LngList();
    for (const TLngFile& language : languages) {
        QAction* item = mniJazyk->addAction(language.LngName);
        item->setCheckable(true);
        if (!language.LngBmp.isNull())
            item->setIcon(QPixmap::fromImage(language.LngBmp));
        group->addAction(item);
        connect(item, &QAction::triggered, this, [this, name = language.LngName] { ChooseLanguage(name); });
    }
    CheckSelectedItem();
    mniJazyk->menuAction()->setVisible(!FEngine->LngList().isEmpty());
}

void TLanguageCommands::CheckSelectedItem()
{
    if (!mniJazyk)
        return;
    const QString selected = FEngine->SelLngName().isEmpty() ? TLocalizator::CzechName() : FEngine->SelLngName();
    for (QAction* item : mniJazyk->actions())
        item->setChecked(item->text() == selected);
}

void TLanguageCommands::ChooseLanguage(const QString& name)
{
    if (name == FEngine->SelLngName())
        return;
    if (name == TLocalizator::CzechName()) {
        const std::shared_ptr<const TLngTable> previous = FEngine->Table();
        if (!previous)
            return;
        FEngine->SetSelLngName(QString());
        FTranslator->WinControl_RestoreOriginals(FMainWindow, *previous);
        FSettings.SelLanguage = name;
        CheckSelectedItem();
        emit LanguageChanged();
        return;
    }
    FEngine->SetSelLngName(name);
    FSettings.SelLanguage = FEngine->SelLngName();
    CheckSelectedItem();
    if (!FEngine->SelLngName().isEmpty())
        emit LanguageChanged();
}

void TLanguageCommands::SelectStoredLanguage()
{
    const QString stored = FSettings.SelLanguage;
    if (stored == FEngine->SelLngName() || stored == TLocalizator::CzechName() || stored.isEmpty())
        return;
    FEngine->SetSelLngName(stored);
    CheckSelectedItem();
    if (!FEngine->SelLngName().isEmpty())
        emit LanguageChanged();
}
