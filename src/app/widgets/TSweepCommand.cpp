/*
 * Opens at most one sweep window at a time. The window gets three callbacks that look up the
 * current rotator through the supervisor on every call, so a rotator replaced meanwhile is seen.
 * With no rotator, TurnTo does nothing, Position gives kUnknownPosition and Working gives false.
 * Every scan cycle that TLiveLocate reports is forwarded to the open window.
 */
#include "TSweepCommand.h"

#include "ReadyRotator.h"
#include "instruments/TRotator.h"
#include "locate/widgets/TLiveLocate.h"
#include "locate/widgets/TfSweep.h"
#include "recording/TWorkerSupervisor.h"
#include "settings/TNastaveni.h"

TSweepCommand::TSweepCommand(TWorkerSupervisor& supervisor, TNastaveni& settings, const ScanDeviceList& table,
    TLiveLocate& live, QWidget* mainWindow)
    : QObject(mainWindow)
    , FSupervisor(supervisor)
    , FSettings(settings)
    , FTable(table)
    , FMainWindow(mainWindow)
{
    connect(&live, &TLiveLocate::SweepRequested, this, &TSweepCommand::ShowSweep);
    // FWindow is a QPointer, so it turns null once the window deletes itself on close, and later
    // cycles are dropped.
    connect(&live, &TLiveLocate::CycleTaken, this, [this] {
        if (FWindow)
            FWindow->TakeCycle();
    });
}

void TSweepCommand::ShowSweep(int ArrayID)
{
    // Nothing opens unless ReadyRotator reports the rotator ready.
    if (!ReadyRotator(FSupervisor))
        return;
    // The previous window, deleted on close, gives way to the sweep for the newly chosen device.
    if (FWindow)
        FWindow->close();
    TSweepRotator control;
    control.TurnTo = [this](int position) {
        if (TRotator* current = FSupervisor.Rotator().Rotator()) {
            current->RotationToPosition(position);
            // The turn is recorded as a position job, the same as a turn from the menu.
            FSettings.RotatorJob = rjRotationToPosition;
        }
    };
    control.Position = [this] {
        TRotator* current = FSupervisor.Rotator().Rotator();
        return current ? current->Position() : TRotator::kUnknownPosition;
    };
    control.Working = [this] {
        TRotator* current = FSupervisor.Rotator().Rotator();
        return current && current->Working();
    };
    FWindow = new TfSweep(FTable, ArrayID, control, !FSettings.AzimutZKompasu, FMainWindow);
    FWindow->setAttribute(Qt::WA_DeleteOnClose);
    FWindow->show();
}
