/*
 * Runs the database commands of the Program menu: each asks first where data would be lost,
 * chooses a file in a dialog filtered by the connection kind the settings name at that moment,
 * calls the matching local or server method of TDbBackup and reports the outcome. The two file
 * dialogs are created once with the main window as parent, and the same objects serve every call.
 * Restore and emptying emit their signal after the message, whatever the result.
 */
#include "TDatabaseCommands.h"

#include "core/TextLines.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "database/TDbBackup.h"
#include "settings/TNastaveni.h"

#include <QFileDialog>
#include <QMenu>

namespace {

// Save dialogs accept any new name, open dialogs only a file that exists.
QFileDialog* NewFileDialog(QWidget* parent, const char* name, QFileDialog::AcceptMode mode)
{
    auto* dialog = new QFileDialog(parent);
    dialog->setObjectName(QString::fromLatin1(name));
    dialog->setAcceptMode(mode);
    dialog->setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    return dialog;
}

// A Yes/No confirmation that defaults to Yes.
bool ConfirmWithYesDefault(const QString& question)
{
    return ShowMessageDialog(question, mtConfirmation, { mbYes, mbNo }, mbYes) == mrYes;
}

// Both texts go through TrText here, so callers pass the untranslated Czech.
void ReportOutcome(bool succeeded, const QString& success, const QString& failure)
{
    if (succeeded)
        ShowInfoBox(TrText(success));
    else
        ShowErrorBox(TrText(failure));
}

} // namespace

TDatabaseCommands::TDatabaseCommands(const TNastaveni& settings, TDbBackup& backup, QWidget* mainWindow)
    : QObject(mainWindow)
    , FSettings(settings)
    , FBackup(backup)
    , dlgSaveDatabase(NewFileDialog(mainWindow, "dlgSaveDatabase", QFileDialog::AcceptSave))
    , dlgOpenDatabase(NewFileDialog(mainWindow, "dlgOpenDatabase", QFileDialog::AcceptOpen))
{
}

void TDatabaseCommands::AddActions(QMenu* menu)
{
    // Each row binds an object name, an untranslated caption and the member the action triggers;
    // the caption is translated once, when the action is added.
    const struct
    {
        const char* name;
        const char* caption;
        void (TDatabaseCommands::*command)();
    } items[] = {
        { "mniVytvoreniZalohy", "Vytvoření zálohy databáze", &TDatabaseCommands::CreateBackup },
        { "mniNacteniZalohy", "Načtení databáze ze zálohy", &TDatabaseCommands::RestoreBackup },
        { "mniVycistitDatabazi", "Vyčistit databázi", &TDatabaseCommands::ClearDatabase },
    };
    for (const auto& item : items) {
        QAction* action = menu->addAction(TrText(QString::fromUtf8(item.caption)));
        action->setObjectName(QString::fromLatin1(item.name));
        connect(action, &QAction::triggered, this, item.command);
    }
}

bool TDatabaseCommands::ServerKind() const
{
    return FSettings.DbConnectionKind == dckServer;
}

QString TDatabaseCommands::ChooseFile(QFileDialog* dialog) const
{
    // The filter is set on every call, so a change of connection kind between calls takes effect:
    // server backups list *.fbk, local ones *.dbb.
    dialog->setNameFilter(ServerKind()
            ? TrText(QStringLiteral("záloha databáze serveru")) + QStringLiteral(" (*.fbk)")
            : TrText(QStringLiteral("záloha lokální databáze")) + QStringLiteral(" (*.dbb)"));
    if (dialog->exec() != QDialog::Accepted)
        return QString();
    // value(0) gives an empty string when nothing is selected, which the callers treat as a
    // cancel.
    return dialog->selectedFiles().value(0);
}

void TDatabaseCommands::CreateBackup()
{
    const QString fileName = ChooseFile(dlgSaveDatabase);
    if (fileName.isEmpty())
        return;
    const bool written = ServerKind() ? FBackup.CreateDatabaseBackupServer(fileName)
                                      : FBackup.CreateDatabaseBackupLocal(fileName, false);
    ReportOutcome(written, QStringLiteral("Databáze byla úspěšně zálohována!"),
        QStringLiteral("Nepodařilo se zálohovat databázi!"));
}

void TDatabaseCommands::RestoreBackup()
{
    const QString question = TrText(QStringLiteral("Obnovení databáze přepíše aktuálně používanou databázi!"))
        + kCrLf + TrText(QStringLiteral("Doporučuji nejprve provést zálohu aktuální databáze.")) + kCrLf
        + kCrLf + TrText(QStringLiteral("Pokračovat v obnovení databáze?"));
    // The question comes before the file choice, so declining never opens the dialog.
    if (!ConfirmWithYesDefault(question))
        return;
    const QString fileName = ChooseFile(dlgOpenDatabase);
    if (fileName.isEmpty())
        return;
    const bool restored = ServerKind() ? FBackup.ReadDatabaseBackupServer(fileName)
                                       : FBackup.ReadDatabaseBackupLocal(fileName);
    ReportOutcome(restored, QStringLiteral("Databáze byla úspěšně obnovena ze zálohy!"),
        QStringLiteral("Nepodařilo se obnovit databázi!"));
    // Emitted also after a failure, so the lists are reloaded whatever the database now holds.
    emit DatabaseRestored();
}

void TDatabaseCommands::ClearDatabase()
{
    const QString question = TrText(QStringLiteral("Všechna data v databázi budou ztracena!")) + kCrLf + kCrLf
        + TrText(QStringLiteral("Pokračovat v čištění databáze?"));
    if (!ConfirmWithYesDefault(question))
        return;
    ReportOutcome(FBackup.ClearDatabase(), QStringLiteral("Databáze byla úspěšně vyčištěna!"),
        QStringLiteral("Nepodařilo se vyčistit databázi!"));
    // Emitted even when the emptying failed, as the signal's contract says.
    emit DatabaseEmptied();
}
