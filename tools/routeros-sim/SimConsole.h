#pragma once

#include "SimScenario.h"
#include "SimScreens.h"

#include <QStringList>
#include <optional>

struct SimCommandResult
{
    QStringList Output;
    std::optional<SimView> Display;  // the command opened a display
    bool Quit = false;
};

// The command line of the console: the current menu path, the wireless
// interface settings and the two display commands. Answers like the radio,
// errors included (unknown band, bad scan list, unknown interface).
class SimConsole
{
public:
    explicit SimConsole(const SimScenario& scenario);

    SimCommandResult Execute(const QString& line);
    QString Prompt(const QString& user) const;

private:
    QStringList SetWireless(const QStringList& arguments) const;
    QStringList CheckScanList(const QString& value) const;

    const SimScenario& FScenario;
    QStringList FPath;
};
