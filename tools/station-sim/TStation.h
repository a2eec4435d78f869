#pragma once

#include "TStationReport.h"
#include "core/ScanCycle.h"

#include <QString>

// The synthetic drive of a station.
struct TDrive
{
    int Cycles = 120;
    // Between the starts of two cycles; 0: as fast as the code allows, 1000: the field's pace.
    int IntervalMs = 0;
    int LinesPerCycle = 300;
    // MACs every station hears in every cycle; the other lines are the
    // station's own devices, five new ones each cycle.
    int SharedMacs = 50;
    // The first cycle starts this long after the station has connected:
    // stations in the field scan at their own moments, not in step.
    int PhaseMs = 0;
};

// One station of a station run, without a window: the program's session and
// recording (live table, live writer, run storage) recording a synthetic
// drive into a server database, then the end-of-run save at the moment the
// parent gives.
class TStation
{
public:
    struct TOptions
    {
        int Station = 0;
        TDrive Drive;
        // "host/port" and the database path on the server.
        QString Server;
        QString Database;
        QString Password;
        // Made when the cycles are done; the save starts once SaveWhen exists.
        QString ReadyFile;
        QString SaveWhen;
        QString ReportFile;
    };

    explicit TStation(TOptions options);
    // The whole run; false when the report could not be written.
    bool Run();

    // The screen of one cycle and the MACs on it.
    static TScanCycle ScanCycle(const TOptions& options, int cycle, QStringList* macs = nullptr);

private:
    void Record(TStationReport& report);

    TOptions FOptions;
};
