#pragma once

class QWidget;

// The database side of a run, as the run coordinator needs it.
class IRunStorage
{
public:
    virtual ~IRunStorage() = default;
    // Commits the live measurement's working transaction before a run starts.
    virtual void CommitWork() = 0;
    // Moves the finished run's temporary rows into a measurement named by the
    // name field, showing its own progress over the main window.
    virtual void SaveAllMeasurementData() = 0;
};
