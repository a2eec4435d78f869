#pragma once

#include "core/Coordinates.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

// "Never caught" level of a watched device.
inline constexpr int32_t kNeverCaughtLevel = -9999999;

// One wanted device of the watch list. Empty texts and frequency -1 match any
// value of a live device.
struct TWatchRlanDevice
{
    QString Mac;
    QString SSID;
    QString Radioname;
    QString Poznamka;
    int32_t Freq = -1;
    // Best level at which it was caught.
    int32_t Level = kNeverCaughtLevel;
    // Known position of the device as signed decimal texts.
    QString StrLon;
    QString StrLat;
    bool Catched = false;
    // When the best level was caught; invalid: no time.
    QDateTime ChatchTime;
    // Where the best level was caught (magnitudes and hemisphere letters).
    double CatchLonCoord = kNoCoordinate;
    double CatchLatCoord = kNoCoordinate;
    QString CatchLonChar = QStringLiteral("?");
    QString CatchLatChar = QStringLiteral("?");
    // When it was last matched; invalid: never.
    QDateTime LastSeen;
    bool Hidden = false;

    bool HasPosition() const { return !StrLat.isEmpty() && !StrLon.isEmpty(); }
    bool HasCatchPosition() const { return CatchLatChar != QLatin1String("?") && CatchLonChar != QLatin1String("?"); }
};
