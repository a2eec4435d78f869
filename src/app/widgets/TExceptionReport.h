#pragma once

#include <QString>

// What the program does with an exception nobody caught: the error log gets
// a line, and while the report is switched on (the main window's lifetime)
// a report dialog offers to go on or to end the program.
class TExceptionReport
{
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();

    // Logs the failure and, when enabled, shows the report (UI thread only;
    // on another thread only the log line is written). True when the user
    // chose to end the program.
    static bool Report(const QString& where, const QString& what);

    // std::terminate on any thread: logs, reports when possible, aborts.
    static void InstallTerminateHandler();
};
