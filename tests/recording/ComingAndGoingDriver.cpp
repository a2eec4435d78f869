// Records the coming-and-going drive into the embedded database of the
// program folder named by SKARVO_HOME and stores it at the end, as the
// window does; a test sets SKARVO_CRASH_AT to have it killed on the way.
#include "ComingAndGoingDrive.h"
#include "FakeDbUi.h"
#include "recording/TRecording.h"
#include "session/TSession.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    FakeDbUi ui;
    TSession session(ui);
    if (!session.Connect())
        return 2;
    TRecording recording(session);
    recording.AttachDatabase();
    int cycle = 0;
    recording.SetInstrumentSource(
        [&cycle](std::optional<TMonotonicMs>) { return TComingAndGoingDrive::Instruments(cycle); });
    recording.BeginRun(QStringLiteral("Jízda"));
    for (; cycle < TComingAndGoingDrive::kCycles; ++cycle)
        recording.TakeScanCycle(TComingAndGoingDrive::Screen(cycle));
    const TRunSave saved = recording.StoreRun(QStringLiteral("Jízda"));
    recording.EndRun();
    return saved.Outcome == TRunSaveOutcome::Stored ? 0 : 3;
}
