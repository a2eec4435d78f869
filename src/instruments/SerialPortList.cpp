/*
 * Lists serial ports from QSerialPortInfo, then adds the configured paths that stat as character
 * devices and are not listed yet; SerialPortExists applies only the device check.
 */
#include "SerialPortList.h"

#include <QFile>
#include <QSerialPortInfo>
#include <sys/stat.h>

namespace {

bool IsCharacterDevice(const QString& path)
{
    // An empty path or a failing stat counts as no device.
    struct stat status {};
    // stat follows symlinks, so a link to a device counts as the device.
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISCHR(status.st_mode);
}

} // namespace

QStringList SerialPortList(const QStringList& configuredPorts)
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append(info.systemLocation());
    for (const QString& port : configuredPorts)
        if (!ports.contains(port) && IsCharacterDevice(port))
            ports.append(port);
    return ports;
}

bool SerialPortExists(const QString& port)
{
    return IsCharacterDevice(port);
}
