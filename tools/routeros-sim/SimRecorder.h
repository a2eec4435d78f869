#pragma once

#include <QStringList>
#include <mutex>

// What the clients of a simulator told it, for tests to look at. Passwords
// are never recorded. Safe to use from any thread.
class SimRecorder
{
public:
    void AddConnection();
    void AddTerminalType(const QString& type);
    void AddLogin(const QString& login);
    // A command line as typed (keep-alive empty lines left out) or a key
    // pressed in a display.
    void AddInput(const QString& input);

    int Connections() const;
    QStringList TerminalTypes() const;
    QStringList Logins() const;
    QStringList Input() const;

private:
    mutable std::mutex FLock;
    int FConnections = 0;
    QStringList FTerminalTypes;
    QStringList FLogins;
    QStringList FInput;
};
