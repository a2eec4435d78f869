#pragma once

#include "TQuietDbUi.h"
#include "TStation.h"
#include "TStationReport.h"
#include "database/TDbConnection.h"
#include "settings/TNastaveni.h"

#include <QString>
#include <QTemporaryDir>
#include <vector>

class TFbTransaction;

// How many stations drive at once.
struct TFleetPlan
{
    int Stations = 4;
    TDrive Drive;
    // Each station's cycles start at a moment of their own within the
    // interval (the same ones every run) instead of all in step.
    bool OwnPhases = false;
};

// Stations (skarvo-station-sim processes, each with a program folder of its
// own) recording into one database on a Firebird server at once, all saving
// their runs at the same moment, and the parent's view of what they stored.
// The parent's connection is the program's own (TDbConnection).
class TStationFleet
{
public:
    // program: skarvo-station-sim; server: "host/port"; database: its path on the server.
    // The settings of the program folder (SKARVO_HOME) with the server's.
    TStationFleet(const QString& program, const QString& server, const QString& database, const QString& password);
    ~TStationFleet();
    TStationFleet(const TStationFleet&) = delete;
    TStationFleet& operator=(const TStationFleet&) = delete;

    // Creates the shared database (none may exist yet) and keeps it open.
    bool CreateDatabase();
    // Creating it failed because nothing answers at the server's address.
    bool ServerUnreachable() const;
    // Runs the stations to their end; false when one did not finish or left
    // no report (LastError says which).
    bool Run(const TFleetPlan& plan);
    const std::vector<TStationReport>& Reports() const { return FReports; }
    QString LastError() const { return FLastError; }
    // What the database holds against what the stations report; see StoredRunDifferences.
    QStringList Check();
    TDbConnection& Connection() { return FConnection; }
    void DropDatabase();

private:
    QString FProgram;
    QTemporaryDir FFolder;
    TQuietDbUi FUi;
    TNastaveni FSettings;
    TDbConnection FConnection { FSettings, FUi };
    std::vector<TStationReport> FReports;
    QString FLastError;
};

// Every MAC a station reports is stored once under its measurement with as
// many observations as it heard it (each cycle is a place of its own), its
// measurement holds nothing else, the temporary tables are empty and no
// station logged an error. Empty when all holds.
QStringList StoredRunDifferences(TFbTransaction& transaction, const std::vector<TStationReport>& reports);
