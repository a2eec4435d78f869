#pragma once

#include <QObject>

class QWidget;
class TDbBackup;
class TDbConnection;

// The synchronisation of the local database with the main copy as the
// program runs it: at start-up and at shutdown when the settings ask for it
// (local database only), and for the settings dialog's "Synchronizuj teď".
class TMainDbSync : public QObject
{
    Q_OBJECT

public:
    TMainDbSync(TDbConnection& connection, TDbBackup& backup, QWidget* mainWindow);

    // Messages of success hidden or shown; failures are always shown.
    void SychronizeLocalAndMainDatabases(bool HideSuccesfullMessages);
    // The start-up and shutdown calls: only with the local database and the setting on.
    void AtStartup();
    void AtClose();

signals:
    // The local database was replaced by the main copy.
    void DatabaseReplaced();

private:
    bool LocalKind() const;

    TDbConnection& FConnection;
    TDbBackup& FBackup;
    QWidget* FMainWindow;
};
