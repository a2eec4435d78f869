#pragma once

#include <QObject>

class QMenuBar;
class QWidget;
class TDbConnection;
class TNastaveni;

// The "Seznamy" menu: the operators with their offences, and the vendors.
class TListCommands : public QObject
{
    Q_OBJECT

public:
    // The lists open over mainWindow, which also owns the commands.
    TListCommands(TDbConnection& connection, TNastaveni& settings, QWidget* mainWindow);

    void AddMenu(QMenuBar* menuBar);

private:
    void ShowOperators();
    void ShowVendors();

    TDbConnection& FConnection;
    TNastaveni& FSettings;
    QWidget* FMainWindow;
};
