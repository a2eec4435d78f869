#pragma once

#include <QString>
#include <cstdint>
#include <memory>

class IWorkProgress;

// How the end-of-run save went.
enum class TRunSaveOutcome {
    Stored,
    // Told to the user; what was not moved waits for the next start.
    Failed,
    // The database is out of reach: nothing of the run was lost or stored.
    DatabaseAway
};

struct TRunSave
{
    TRunSaveOutcome Outcome = TRunSaveOutcome::Stored;
    // The text for the status bar, empty when there is none.
    QString StatusText;
    // The measurement the new devices went to (-1 without any) and their count.
    int64_t MeasurementId = -1;
    int64_t NewDevices = 0;
};

// The database side of a run, as the run coordinator needs it.
class IRunStorage
{
public:
    virtual ~IRunStorage() = default;
    // Commits the live measurement's working transaction before a run starts.
    virtual void CommitWork() = 0;
    // A run of that measurement name starts: other stations on the same
    // database know that its temporary rows are live, and its devices not
    // heard for a while are stored into its measurement as it goes.
    // Failures are only logged.
    virtual void BeginRun(const QString& measName) = 0;
    // The run ended: no longer marked, nothing more stored as it goes.
    virtual void EndRun() = 0;
    // The "Ukládání dat..." dialog over the dimmed main window.
    virtual std::unique_ptr<IWorkProgress> BeginSaving() = 0;
    // Moves the finished run into the measurement of that name. Failures are
    // reported to the user; the rows not moved stay for the next start. With
    // the database out of reach nothing is touched or told: the run stays in
    // the live table and its temporary rows, to be saved again.
    virtual TRunSave SaveAllMeasurementData(IWorkProgress& progress, const QString& measName) = 0;
};
