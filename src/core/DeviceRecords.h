#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>

// Capacities of the short texts that travel with an observation; longer
// values are cut to them (CutToCapacity).
inline constexpr int kMacCapacity = 17;
inline constexpr int kSsidCapacity = 100;
inline constexpr int kRadioNameCapacity = 100;
inline constexpr int kAttributesCapacity = 10;

// "No azimuth known"; lists and exports show it as "?".
inline constexpr int kNoAzimuth = -1001;
// Buffer size of observations kept per device before they go to the database.
inline constexpr int kRlanRecordBufferSize = 30;

inline QString CutToCapacity(const QString& text, int capacity)
{
    return text.left(capacity);
}

// One observation of one device in one scan cycle. An empty slot is all zero.
struct TRlanRecord
{
    QString Attributes;
    QString Ssid;
    QString RadioName;
    int32_t Freq = 0;
    int32_t Azimut = 0;
    int32_t Level = 0;
    int32_t Noise = 0;
    int32_t SNR = 0;
    double LongCoord = 0;
    double LatCoord = 0;
    QChar LongChar;
    QChar LatChar;
    QDate Date;
    QTime Time;
};

// One device of the live table with its strongest observation and the
// observations not yet written to the database.
struct TScanRlanDevice
{
    QString Mac;
    QString MacVendor;
    QString Ssid;
    QString RadioName;
    int32_t Freq = -1;
    int32_t Azimut = kNoAzimuth;
    int32_t Level = 0;
    int32_t Noise = -1;
    int32_t SNR = -1;
    QString Attributes;
    bool Online = false;
    double LongCoord = 0;
    double LatCoord = 0;
    QChar LongChar = '?';
    QChar LatChar = '?';
    QDate Date;
    QTime Time;
    std::array<TRlanRecord, kRlanRecordBufferSize> RlanRecords {};
    int32_t RlanRecordsCounter = 0;
    QString RlanKeeperName;
    // The entry's device row once DbSaved is set: -n is row n of SEZNAM (a
    // device of an earlier measurement), +n row n of TMP_SEZNAM. Before that
    // it holds -1, which would name row 1 of SEZNAM: only DbSaved tells.
    int64_t DbID = -1;
    int64_t RefDbID = -1;
    // Set when the entry's row was stored (or tied to an earlier row) and committed.
    bool DbSaved = false;
};

// A GPS fix. All zero (Valid false, empty letters) means no fix; readers that
// stamp observations then store magnitude 0 and "?" letters.
struct TGPRMCData
{
    double LongCoord = 0;
    double LatCoord = 0;
    QChar LongChar;
    QChar LatChar;
    QDate Date;
    QTime Time;
    bool Valid = false;
    // Speed over ground and true course, when the sentence carried both.
    bool HasMotion = false;
    double SpeedKnots = 0;
    double CourseDegrees = 0;
};
