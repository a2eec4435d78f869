/*
 * Links the main window's rotator controls to the settings and the rotator worker. The status
 * bar's request opens the rotator menu, the azimuth label gets a custom context menu, and an event
 * filter on the level gauge catches wheel events. The menus and the wheel write
 * MouseRotatorControl, AzimutZKompasu and RotatorJob. RotatorJob is the state from which each
 * later wheel step is worked out.
 */
#include "TRotatorCommands.h"

#include "ReadyRotator.h"
#include "TMeasurementTab.h"
#include "TStatusBarPanels.h"
#include "core/Translation.h"
#include "instruments/TRotator.h"
#include "recording/RotatorWheel.h"
#include "recording/TWorkerSupervisor.h"
#include "settings/TNastaveni.h"

#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QWheelEvent>

TRotatorCommands::TRotatorCommands(TNastaveni& settings, TWorkerSupervisor& workers, TMeasurementTab& tab,
    TStatusBarPanels& panels, QWidget* mainWindow)
    : QObject(mainWindow)
    , FSettings(settings)
    , FWorkers(workers)
    , FTab(tab)
    , FMainWindow(mainWindow)
{
    connect(&panels, &TStatusBarPanels::RotatorMenuRequested, this, &TRotatorCommands::ShowRotatorMenu);
    // The tab may return no gauge or no label; each hook is installed only for a widget that
    // exists.
    if (QProgressBar* gauge = FTab.LevelGauge())
        gauge->installEventFilter(this);
    if (QLabel* azimuth = FTab.AzimuthLabel()) {
        azimuth->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(azimuth, &QWidget::customContextMenuRequested, this, &TRotatorCommands::ShowAzimuthMenu);
    }
}

void TRotatorCommands::ShowAzimuthHint()
{
    if (QLabel* azimuth = FTab.AzimuthLabel())
        azimuth->setToolTip(FSettings.AzimuthHintText());
}

void TRotatorCommands::ShowRotatorMenu(const QPoint& globalPos)
{
    QMenu menu(FMainWindow);
    QAction* mouse = menu.addAction(TrText(QStringLiteral("Ovládat rotátor kolečkem myši")));
    mouse->setCheckable(true);
    mouse->setChecked(FSettings.MouseRotatorControl);
    menu.addAction(TrText(QStringLiteral("Nastav NULOVOU polohu")));
    QAction* chosen = menu.exec(globalPos);
    if (!chosen)
        return;
    // Both choices need a ready rotator: without one, even the mouse-control toggle is dropped.
    TRotator* rotator = ReadyRotator(FWorkers);
    if (!rotator)
        return;
    // The menu holds only two actions, so any other chosen action is the zero position.
    if (chosen == mouse) {
        FSettings.MouseRotatorControl = !FSettings.MouseRotatorControl;
    } else {
        rotator->RotationToPosition(0);
        // Recording the job means the next wheel step starts from a rotation to position.
        FSettings.RotatorJob = rjRotationToPosition;
    }
}

void TRotatorCommands::ShowAzimuthMenu(const QPoint& pos)
{
    QLabel* label = FTab.AzimuthLabel();
    QMenu menu(FMainWindow);
    auto* group = new QActionGroup(&menu);
    QAction* compass = menu.addAction(TrText(QStringLiteral("Azimut podle KOMPASU")));
    QAction* both = menu.addAction(TrText(QStringLiteral("Azimut podle KOMPASU a ROTÁTORU")));
    for (QAction* action : { compass, both }) {
        action->setCheckable(true);
        group->addAction(action);
    }
    (FSettings.AzimutZKompasu ? compass : both)->setChecked(true);
    QAction* chosen = menu.exec(label->mapToGlobal(pos));
    if (!chosen)
        return;
    // The compass action sets the flag true, the other action sets it false, and the hint is
    // refreshed to match.
    FSettings.AzimutZKompasu = chosen == compass;
    label->setToolTip(FSettings.AzimuthHintText());
}

void TRotatorCommands::RotatorWheel(bool towardsUser)
{
    TRotator* rotator = FWorkers.Rotator().Rotator();
    // The step pairs a command with the job that follows it. A None command leaves both the
    // rotator and RotatorJob untouched.
    const TRotatorWheelStep step = RotatorWheelStep(FSettings.RotatorJob, towardsUser);
    if (!rotator || step.Command == TRotatorCommand::None)
        return;
    switch (step.Command) {
    case TRotatorCommand::TurnLeft:
        rotator->RotationToLeft();
        break;
    case TRotatorCommand::TurnRight:
        rotator->RotationToRight();
        break;
    // Any command other than the two turns stops the rotator.
    default:
        rotator->StopRotation();
        break;
    }
    // The job is stored only after a command has been sent to the rotator.
    FSettings.RotatorJob = step.Job;
}

bool TRotatorCommands::eventFilter(QObject* watched, QEvent* event)
{
    // Only wheel events on the gauge are taken, and only while mouse control is on; everything
    // else goes to the base filter.
    if (event->type() == QEvent::Wheel && watched == FTab.LevelGauge() && FSettings.MouseRotatorControl) {
        // Under mouse control the wheel turns the rotator, never the gauge.
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // A negative y (wheel turned toward the user) passes true. A purely horizontal scroll has
        // y 0 and sends no command.
        if (wheel->angleDelta().y() != 0)
            RotatorWheel(wheel->angleDelta().y() < 0);
        // Consumed even when no step was taken, so the gauge never scrolls under mouse control.
        return true;
    }
    return QObject::eventFilter(watched, event);
}
