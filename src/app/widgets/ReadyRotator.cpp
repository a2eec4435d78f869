/*
 * Checks the supervisor's rotator in order: missing or disconnected gives the first error box, a
 * stopped worker the second; either way the caller gets nullptr and must stop.
 */
#include "ReadyRotator.h"

#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "instruments/TRotator.h"
#include "recording/TWorkerSupervisor.h"

TRotator* ReadyRotator(TWorkerSupervisor& supervisor)
{
    TRotator* rotator = supervisor.Rotator().Rotator();
    if (!rotator || !rotator->Connected()) {
        ShowErrorBox(TrText(QStringLiteral("Rotátor není připojen!")));
        return nullptr;
    }
    if (!rotator->IsRunning()) {
        ShowErrorBox(TrText(QStringLiteral("Rotátor nepracuje!")));
        return nullptr;
    }
    return rotator;
}
