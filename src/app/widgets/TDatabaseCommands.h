#pragma once

#include <QObject>

class QFileDialog;
class QMenu;
class QWidget;
class TDbBackup;
class TNastaveni;

// The database commands of the Program menu: backup, restore from a backup
// and emptying of the main database, for the local kind (".dbb") and the
// server kind (".fbk"), with their questions, file dialogs and messages.
class TDatabaseCommands : public QObject
{
    Q_OBJECT

public:
    TDatabaseCommands(const TNastaveni& settings, TDbBackup& backup, QWidget* mainWindow);

    // "Vytvoření zálohy databáze", "Načtení databáze ze zálohy", "Vyčistit databázi".
    void AddActions(QMenu* menu);

    void CreateBackup();
    void RestoreBackup();
    void ClearDatabase();

signals:
    // An emptying was asked for (whether it worked or not): the lists on
    // screen no longer show what the database holds.
    void DatabaseEmptied();
    // A restore was asked for: the database may hold other data now.
    void DatabaseRestored();

private:
    bool ServerKind() const;
    // Chooses the file in the dialog with the filter of the database kind;
    // empty when the user cancelled.
    QString ChooseFile(QFileDialog* dialog) const;

    const TNastaveni& FSettings;
    TDbBackup& FBackup;
    QFileDialog* dlgSaveDatabase;
    QFileDialog* dlgOpenDatabase;
};
