/*
 * Holds the table of commands that the program looks up by name, pairing each name with its
 * summary line and the function that runs it.
 */
#include "CliCommands.h"

// The vector is a function-local static, built once on the first call, so every caller gets the
// same vector and the same entries.
const std::vector<TCliCommand>& CliCommands()
{
    // The summaries are translated where they are shown.
    static const std::vector<TCliCommand> commands {
        { "measurements", "Vypíše uložená měření.", RunMeasurements },
        { "devices", "Vypíše zařízení měření.", RunDevices },
        { "search", "Hledá v uložených zařízeních.", RunSearch },
        { "export", "Zapíše export měření, zařízení nebo hledání.", RunExport },
        { "import", "Importuje soubory skenů (csv, wigle) nebo databázi jiné stanice (car).", RunImport },
        { "backup", "Zazálohuje databázi.", RunBackup },
        { "restore", "Nahradí databázi zálohou.", RunRestore },
        { "sync", "Synchronizuje lokální databázi s hlavní kopií.", RunSync },
        { "vendors", "Importuje názvy výrobců (vendors import SOUBOR).", RunVendors },
        { "estimate", "Odhadne, kde stojí vysílač.", RunEstimate },
    };
    return commands;
}
