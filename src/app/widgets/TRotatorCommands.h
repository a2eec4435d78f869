#pragma once

#include <QObject>

class QPoint;
class QWidget;
class TMeasurementTab;
class TNastaveni;
class TStatusBarPanels;
class TWorkerSupervisor;

// The rotator from the main window: the rotator panel's menu (mouse control,
// zero position), the azimuth label's menu (which instruments give the
// azimuth) with its hint, and the mouse wheel over the level gauge, which
// turns and stops the rotator under mouse control.
class TRotatorCommands : public QObject
{
    Q_OBJECT

public:
    // The menus open over mainWindow, which also owns the commands.
    TRotatorCommands(TNastaveni& settings, TWorkerSupervisor& workers, TMeasurementTab& tab,
        TStatusBarPanels& panels, QWidget* mainWindow);

    // The azimuth label's hint in the present language.
    void ShowAzimuthHint();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRotatorMenu(const QPoint& globalPos);
    void ShowAzimuthMenu(const QPoint& pos);
    void RotatorWheel(bool towardsUser);

    TNastaveni& FSettings;
    TWorkerSupervisor& FWorkers;
    TMeasurementTab& FTab;
    QWidget* FMainWindow;
};
