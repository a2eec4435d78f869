#pragma once

#include <QStringList>

// The serial ports present: the system's serial devices (their paths, in the
// order the system lists them) followed by those configured paths that exist
// as character devices, so pseudo-terminals and udev symlinks count too.
QStringList SerialPortList(const QStringList& configuredPorts);
