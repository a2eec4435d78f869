#pragma once

#include "core/DeviceRecords.h"

#include <QByteArray>

// What one line of gpsd's JSON stream says, as far as the GPS reader cares.
struct TGpsdReport
{
    enum class TKind {
        // Not a JSON object with a class: not gpsd speaking.
        NotGpsd,
        // gpsd's greeting, the first line of every connection.
        Version,
        // A TPV report: a fix, all zero when it holds no position.
        Position,
        // Any other report (devices, satellites, the watch reply).
        Other,
    };

    TKind Kind = TKind::NotGpsd;
    TGPRMCData Fix;
};

// Reads one line (without its line end). A TPV report gives a fix when its
// mode is 2D or 3D and it holds a latitude and a longitude in range; the
// date and time are gpsd's UTC ones, fractions of seconds dropped, as from a
// $GPRMC sentence; speed (m/s) and track make the motion.
TGpsdReport ReadGpsdReport(const QByteArray& line);
