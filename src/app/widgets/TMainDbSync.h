#pragma once

#include "database/TDbSynchronizer.h"
#include "settings/TNastaveni.h"

#include <QObject>
#include <optional>

class QWidget;
class TSession;

// The synchronisation of the local database with the main copy as the
// window runs it: the session's start-up and shutdown steps with the
// window's file copy, and the settings dialog's "Synchronizuj teď".
class TMainDbSync : public QObject
{
    Q_OBJECT

public:
    TMainDbSync(TSession& session, QWidget* mainWindow);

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
    void Report(std::optional<TSyncOutcome> outcome);

    TSession& FSession;
    QWidget* FMainWindow;
};
