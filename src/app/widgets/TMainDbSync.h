#pragma once

#include "settings/TNastaveni.h"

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

    // "Synchronizuj teď", with every message, for the main folder and the
    // connection kind the settings dialog shows (not yet saved). Refused,
    // with a warning, unless the local database is both shown and in use.
    void SynchronizeNow(const QString& mainDbPath, TDbConnectionKind shownKind);
    // The start-up and shutdown calls, success messages hidden: only with the
    // local database and the setting on.
    void AtStartup();
    void AtClose();

signals:
    // The local database was replaced by the main copy.
    void DatabaseReplaced();

private:
    // Failures are always shown.
    void Synchronize(bool HideSuccesfullMessages, const QString& mainDbPath);
    bool LocalKind() const;

    TDbConnection& FConnection;
    TDbBackup& FBackup;
    QWidget* FMainWindow;
};
