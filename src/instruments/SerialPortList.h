#pragma once

#include <QStringList>

// The serial ports present: the system's serial devices (their paths, in the
// order the system lists them) followed by those configured paths that exist
// as character devices, so pseudo-terminals and udev symlinks count too.
QStringList SerialPortList(const QStringList& configuredPorts);

// Whether the port's path is there as a device (a link to one counts), without
// listing every port of the machine.
bool SerialPortExists(const QString& port);
