#pragma once

#include "RouterOsSimulator.h"
#include "TestProgramFolder.h"
#include "scanner/TMikrotikController.h"

#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <vector>

// A controller talking to the simulator on 127.0.0.1, with what its callbacks
// delivered: the prepared lines of each cycle and every reported message.
class SimLinkTest : public ::testing::Test
{
protected:
    // The controller's loop may still hand over a cycle or a message while it
    // winds down: it must end before the lists its callbacks fill go.
    ~SimLinkTest() override;

    // Scenario lines after a common preamble (user admin / "secret", wlan1,
    // screens every 200 ms).
    void StartSimulator(const QString& scenarioLines);
    void CreateController(std::unique_ptr<IScriptParser> scanParser = nullptr,
                          std::unique_ptr<IScriptParser> snooperParser = nullptr);
    // Creates the controller when needed, logs in and waits for msConnected.
    void Connect(const QString& password = QStringLiteral("secret"));

    // Processes events while waiting, as the owner's thread must.
    static bool WaitUntil(const std::function<bool()>& condition, int timeoutMs);
    bool WaitForCycles(size_t count, int timeoutMs = 5000);
    void Idle(int milliseconds);

    std::vector<QStringList> Cycles() const;
    std::vector<TError> Errors() const;
    QStringList Input() const;
    qsizetype InputCount(const QString& entry) const;
    static QByteArray TelnetLogText();

    TestProgramFolder FFolder;
    std::unique_ptr<RouterOsSimulator> FSimulator;
    std::unique_ptr<TMikrotikController> FController;

private:
    mutable std::mutex FLock;
    std::vector<QStringList> FCycles;
    std::vector<TError> FErrors;
};
