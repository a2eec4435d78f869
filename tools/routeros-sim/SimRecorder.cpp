/*
 * Records what simulator clients sent. Each method holds the one mutex FLock for its whole body,
 * so session threads can add entries while a test reads. The getters return copies of the counter
 * or lists taken under the lock, so later additions do not change what a caller already holds.
 */
#include "SimRecorder.h"

void SimRecorder::AddConnection()
{
    const std::lock_guard lock(FLock);
    ++FConnections;
}

void SimRecorder::AddTerminalType(const QString& type)
{
    const std::lock_guard lock(FLock);
    FTerminalTypes.append(type);
}

void SimRecorder::AddLogin(const QString& login)
{
    const std::lock_guard lock(FLock);
    FLogins.append(login);
}

void SimRecorder::AddInput(const QString& input)
{
    const std::lock_guard lock(FLock);
    FInput.append(input);
}

int SimRecorder::Connections() const
{
    const std::lock_guard lock(FLock);
    return FConnections;
}

QStringList SimRecorder::TerminalTypes() const
{
    const std::lock_guard lock(FLock);
    return FTerminalTypes;
}

QStringList SimRecorder::Logins() const
{
    const std::lock_guard lock(FLock);
    return FLogins;
}

QStringList SimRecorder::Input() const
{
    const std::lock_guard lock(FLock);
    return FInput;
}
