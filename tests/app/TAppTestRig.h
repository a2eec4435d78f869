#pragma once

#include "RouterOsSimulator.h"
#include "TInstrumentSim.h"
#include "TestProgramFolder.h"

#include <QString>
#include <functional>
#include <memory>

class QProcess;
class TNastaveni;

// What the end-to-end tests run the program against: a temporary program
// folder, the RouterOS simulator on 127.0.0.1 and the three instruments on
// pseudo-terminals, all in this process.
class TAppTestRig
{
public:
    // Access points heard all the time, screens every 200 ms.
    static const QString kThreeAccessPoints;

    // scenario: device and fault lines of the radio (user admin/admin, wlan1).
    explicit TAppTestRig(const QString& scenario = kThreeAccessPoints,
        const TInstrumentSimOptions& instruments = DefaultInstruments());
    ~TAppTestRig();

    static TInstrumentSimOptions DefaultInstruments();

    // The settings of a program that uses the simulators: profile "sim",
    // port setups of the three instruments, local database. adjust changes
    // more before they are saved.
    void WriteSettings(const std::function<void(TNastaveni&)>& adjust = {}) const;
    QString PortSetup(TSimInstrument instrument) const;

    // Processes events until the condition holds; false on timeout.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);
    static void Idle(int milliseconds);
    // Starts the program in a child process (the driver of AppCrashDriver.cpp)
    // on this program folder and waits until it records a run with that many
    // devices; false when it did not get there.
    static bool StartRecordingProgram(QProcess& child, int devices);
    // Starts the program the same way and leaves the first question it asks
    // while starting unanswered; the question's text, empty when none came.
    static QString StartProgramUntilStartQuestion(QProcess& child);

    TestProgramFolder Folder;
    std::unique_ptr<RouterOsSimulator> Radio;
    std::unique_ptr<TInstrumentSim> Instruments;
};
