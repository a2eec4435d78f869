#pragma once

#include <QDialog>

class QLabel;
class TDbOutage;

// "Čekám na databázi": a finished run waits, over the saving dialog, for the
// database to answer again. It says how long the database has been out of
// reach and closes by itself (accepted) when it is back; "Uložit později"
// closes it (rejected) and the run waits in the program instead. A window
// of its own, as the message boxes are: the main window is disabled while
// the run is saved.
class TfDatabaseWait : public QDialog
{
    Q_OBJECT

public:
    explicit TfDatabaseWait(TDbOutage& outage);

    // False when the user chose to save later.
    static bool WaitFor(TDbOutage& outage);

private:
    QLabel* FState;
};
