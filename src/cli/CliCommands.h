#pragma once

#include <QStringList>
#include <vector>

class TCliContext;

// One command of skarvo-cli: its name, its line in the overview, and what
// runs it with the arguments after its name; the result is the exit status.
struct TCliCommand
{
    const char* Name;
    const char* Summary;
    int (*Run)(TCliContext& context, const QStringList& arguments);
};

const std::vector<TCliCommand>& CliCommands();

int RunMeasurements(TCliContext& context, const QStringList& arguments);
int RunDevices(TCliContext& context, const QStringList& arguments);
int RunSearch(TCliContext& context, const QStringList& arguments);
int RunEstimate(TCliContext& context, const QStringList& arguments);
int RunExport(TCliContext& context, const QStringList& arguments);
int RunImport(TCliContext& context, const QStringList& arguments);
int RunVendors(TCliContext& context, const QStringList& arguments);
int RunBackup(TCliContext& context, const QStringList& arguments);
int RunRestore(TCliContext& context, const QStringList& arguments);
int RunSync(TCliContext& context, const QStringList& arguments);
