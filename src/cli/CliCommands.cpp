#include "CliCommands.h"

const std::vector<TCliCommand>& CliCommands()
{
    static const std::vector<TCliCommand> commands {
        { "measurements", "List the stored measurements.", RunMeasurements },
        { "devices", "List the devices of a measurement.", RunDevices },
        { "search", "Search the stored devices.", RunSearch },
        { "export", "Write an export of a measurement, a device or a search.", RunExport },
        { "import", "Import scan files (csv, wigle) or another station's database (car).", RunImport },
        { "backup", "Back up the database.", RunBackup },
        { "restore", "Replace the database by a backup.", RunRestore },
        { "sync", "Synchronise the local database with the main copy.", RunSync },
        { "vendors", "Import vendor names (vendors import FILE).", RunVendors },
        { "estimate", "Estimate where a transmitter stands.", RunEstimate },
    };
    return commands;
}
