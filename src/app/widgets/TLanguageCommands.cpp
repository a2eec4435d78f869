/*
 * Owns the localisation engine and the window translator for its lifetime: the constructor
 * installs the translator as the application's event filter and the engine as the translation
 * source, and the destructor removes both. The Jazyk menu lists Czech plus every language file
 * found, checked by the selected language; choosing one records it in the settings and emits
 * LanguageChanged. CreateLanguageFile gathers the window's original texts, seeded with the
 * selected language's translations, into a new .lng file and rescans the list.
 */
#include "TLanguageCommands.h"

#include "core/ErrorLog.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "database/fb/FbAttachment.h"
#include "localisation/LngFiles.h"
#include "localisation/StartLanguage.h"
#include "localisation/TLocalizator.h"
#include "localisation/widgets/LngOriginals.h"
#include "localisation/widgets/TWindowTranslator.h"
#include "settings/TNastaveni.h"

#include <QActionGroup>
#include <QApplication>
#include <QInputDialog>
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
    // SetTranslator gets a raw pointer; the unique_ptr keeps the engine alive until the destructor
    // clears it again.
    SetTranslator(FEngine.get());
    qApp->installEventFilter(FTranslator);
    SelectQtTranslations();
}

void TLanguageCommands::SelectQtTranslations()
{
    // An empty selection means Czech, so Qt's own texts then follow the Czech name.
    FQtTranslations.Select(
        FEngine->SelLngName().isEmpty() ? TLocalizator::CzechName() : FEngine->SelLngName());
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
    FillMenu();
}

void TLanguageCommands::FillMenu()
{
    mniJazyk->clear();
    // clear() removes the actions but not the group that held them; deleting the old groups keeps
    // them from piling up on each refill.
    qDeleteAll(mniJazyk->findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly));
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
    // With no language file the menu would offer only Czech, so it is hidden.
    mniJazyk->menuAction()->setVisible(!FEngine->LngList().isEmpty());
}

void TLanguageCommands::AddAuthoringAction(QMenu* menu)
{
    QAction* create = menu->addAction(TrText(QStringLiteral("Vytvořit jazykový soubor...")));
    create->setObjectName(QStringLiteral("mniVytvorJazyk"));
    connect(create, &QAction::triggered, this, &TLanguageCommands::CreateLanguageFile);
}

namespace {
// The file name of a language: letters and digits of its name, anything
// else (separators included) as "_".
QString LngFileName(const QString& lngName)
{
    QString base;
    // For example "English (UK)" becomes "English__UK_.lng": the space and both brackets each turn
    // into "_".
    for (const QChar c : lngName)
        base += c.isLetterOrNumber() ? c : QChar('_');
    return base + QStringLiteral(".lng");
}
} // namespace

void TLanguageCommands::CreateLanguageFile()
{
    QInputDialog dialog(FMainWindow);
    dialog.setObjectName(QStringLiteral("dlgJazykovySoubor"));
    dialog.setWindowTitle(TrText(QStringLiteral("Vytvořit jazykový soubor")));
    dialog.setLabelText(TrText(QStringLiteral("Název jazyka:")));
    if (dialog.exec() != QDialog::Accepted || dialog.textValue().trimmed().isEmpty())
        return;
    const QString lngName = dialog.textValue().trimmed();
    // The buffer is emptied first so rows of an earlier file do not end up in this one.
    FEngine->ScanBuffer().clear();
    QString failure = AddSelectedLanguageRows();
    // The window's rows hold its Czech texts, also while it shows another
    // language, and start with that language's translations.
    const std::shared_ptr<const TLngTable> shown = FEngine->Table();
    if (shown)
        FTranslator->WinControl_RestoreOriginals(FMainWindow, *shown);
    if (failure.isEmpty())
        failure = WinControl_ScanOriginals(FMainWindow, nullptr, nullptr, FEngine->ScanBuffer());
    if (shown) {
        FTranslator->WinControl_Translate(FMainWindow);
        // Rows still untranslated take the shown table's translation, but only where it differs
        // from the original, so texts the table does not translate stay empty.
        for (TLngData& row : FEngine->ScanBuffer())
            if (row.Value_Translated.isEmpty() && shown->Tr(row.Value_Original) != row.Value_Original)
                row.Value_Translated = shown->Tr(row.Value_Original);
    }
    // A failed scan skips saving; the save's own error is read from LastError.
    if (failure.isEmpty()) {
        FEngine->SaveLngFile(LngFileName(lngName), lngName, QString(), false);
        failure = FEngine->LastError();
    }
    if (!failure.isEmpty()) {
        WriteErrorLog(failure);
        ShowErrorBox(TrText(QStringLiteral("Jazykový soubor se nepodařilo uložit!")));
        return;
    }
    // The new file joins the list; the selected language stays.
    const QString selected = FEngine->SelLngName();
    // The saved selection is set again after Init, so the rescan leaves the chosen language in
    // place.
    FEngine->Init();
    FEngine->SetSelLngName(selected);
    FillMenu();
    ShowInfoBox(TrFormat(QStringLiteral("Jazykový soubor \"%s\" je uložen ve složce lng."), { LngFileName(lngName) }));
}

QString TLanguageCommands::AddSelectedLanguageRows()
{
    for (const TLngFile& language : FEngine->LngList()) {
        if (language.LngName != FEngine->SelLngName())
            continue;
        try {
            // Each row of the selected language's file loses its database id (set to -1) and its
            // change time before the duplicate check, and rows already in the buffer are skipped.
            for (TLngData row : ReadLngRows({ language.LngPath, FSettings.DbUser, FSettings.DbPassword })) {
                row.DbId = -1;
                row.LastChange.clear();
                if (!FEngine->ScanBuffer().contains(row))
                    FEngine->ScanBuffer().append(row);
            }
        } catch (const std::exception& error) {
            // A file that cannot be read stops the gathering; its message becomes the failure,
            // which the caller logs.
            return QString::fromUtf8(error.what());
        }
    }
    return {};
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
    // Czech has no file: it is reached by restoring the originals with the table in use; with no
    // table loaded the window already shows Czech and nothing changes.
    if (name == TLocalizator::CzechName()) {
        const std::shared_ptr<const TLngTable> previous = FEngine->Table();
        if (!previous)
            return;
        FEngine->SetSelLngName(QString());
        FTranslator->WinControl_RestoreOriginals(FMainWindow, *previous);
        FSettings.SelLanguage = name;
        CheckSelectedItem();
        SelectQtTranslations();
        emit LanguageChanged();
        return;
    }
    FEngine->SetSelLngName(name);
    FSettings.SelLanguage = FEngine->SelLngName();
    CheckSelectedItem();
    SelectQtTranslations();
    // An empty selection afterwards means the name was not taken, and no signal is sent.
    if (!FEngine->SelLngName().isEmpty())
        emit LanguageChanged();
}

void TLanguageCommands::SelectStoredLanguage()
{
    // StartLanguageName picks from the stored name, the list and the messages locale; Czech or the
    // current selection needs no change.
    const QString stored = StartLanguageName(FSettings.SelLanguage, FEngine->LngList(), MessagesLocaleName());
    if (stored == FEngine->SelLngName() || stored == TLocalizator::CzechName())
        return;
    FEngine->SetSelLngName(stored);
    CheckSelectedItem();
    SelectQtTranslations();
    if (!FEngine->SelLngName().isEmpty())
        emit LanguageChanged();
}
