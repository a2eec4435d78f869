/*
 * Runs the rotator worker under the shared instrument supervisor. The worker's callback copies
 * each new position into the snapshot store, and the status tick reads it back from there, checks
 * its age and, under mouse control, turns the current rotator job into a status code. The settings
 * supply the setup text, the existence flag, the age limit and the mouse-control switch.
 */
#include "TRotatorSupervisor.h"

#include "TInstrumentSnapshotStore.h"
#include "instruments/TRotator.h"
#include "settings/TNastaveni.h"

TRotatorSupervisor::~TRotatorSupervisor()
{
    StopWorker();
}

TRotator* TRotatorSupervisor::Rotator() const
{
    return static_cast<TRotator*>(Worker());
}

std::unique_ptr<TInstrumentWorker> TRotatorSupervisor::NewWorker()
{
    auto rotator = std::make_unique<TRotator>();
    TRotator* worker = rotator.get();
    // The callback captures the raw worker pointer while the unique_ptr goes to the caller, so it
    // relies on the worker outliving its own callback. A position is stored only when the worker
    // reports a new reading.
    rotator->SetUpdateDataProcedure([this, worker] {
        if (worker->NewReading())
            FSnapshot.SetSharedRotatorPosition(worker->Position());
    });
    return rotator;
}

QString TRotatorSupervisor::SetupText() const
{
    return FSettings.RotatorSetupStr;
}

void TRotatorSupervisor::SetExistFlag(bool exists)
{
    FSettings.RotatorThreadExist = exists;
}

void TRotatorSupervisor::ResetSnapshot()
{
    FSnapshot.ResetRotator();
}

const TInstrumentTexts& TRotatorSupervisor::Texts() const
{
    static const TInstrumentTexts texts {
        QStringLiteral("Nastavení ROTÁTORU není zadáno!"),
        QStringLiteral("Zvol nastavení komunikace s ROTÁTOREM."),
        QStringLiteral("Při nastavování vlákna ROTÁTORU došlo k chybě!"),
        QStringLiteral("Ukončuji vlákno ROTÁTORU..."),
        QStringLiteral("Vlákno ROTÁTORU neexistuje!"),
        QStringLiteral("Při pokusu o znovupřipojení vlákna ROTÁTORU došlo k neznámé chybě!"),
    };
    return texts;
}

TInstrumentTick TRotatorSupervisor::ReadValue(const TStatusPair& previous)
{
    const int position = FSnapshot.SharedRotatorPosition();
    // kNoRotatorPosition means no reading has arrived since the snapshot was reset, so no data is
    // reported before the age check.
    if (position == kNoRotatorPosition)
        return NoData();
    if (const auto late = Late(FSnapshot.RotatorArrival(), FSettings.RotatorReadingLimitMs))
        return *late;
    // Example: position 135 gives the text "135°" with code scWorking; FailureCheck stays false.
    TInstrumentTick tick { { scWorking, QString::number(position) + QStringLiteral("°") }, false };
    if (!FSettings.MouseRotatorControl)
        return tick;
    // A stopped worker ends any mouse-started job: the job goes back to idle so later ticks do not
    // report movement.
    if (!Rotator()->Working()) {
        tick.Status.Code = scRotatorStanding;
        FSettings.RotatorJob = rjIdle;
        return tick;
    }
    switch (FSettings.RotatorJob) {
    case rjRotationToLeft:
        tick.Status.Code = scRotatorLeft;
        break;
    case rjRotationToRight:
        tick.Status.Code = scRotatorRight;
        break;
    case rjRotationToPosition:
        tick.Status.Code = scRotatorToPosition;
        break;
    default:
        // Any other job keeps the code shown at the previous tick.
        tick.Status.Code = previous.Code;
        break;
    }
    return tick;
}

void TRotatorSupervisor::PortNotWorking()
{
    // A port that stops working also ends mouse control, so ReadValue stops deriving movement
    // codes.
    FSettings.MouseRotatorControl = false;
}
