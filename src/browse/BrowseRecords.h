#pragma once

#include <QChar>
#include <QDate>
#include <QString>
#include <cstdint>
#include <vector>

// One row of the measurement list.
struct TMereni
{
    int64_t DBId = -1;
    QString Nazev;
    // A run still stores into it (on this or another station).
    bool Recording = false;
};

// What decides whether the measurement list is read again: how many
// measurements there are and which of them are still recording, ascending.
struct TMeasurementListState
{
    int64_t Count = 0;
    std::vector<int64_t> Recording;
    bool operator==(const TMeasurementListState&) const = default;
};

// A stored measurement with its date, the computer that recorded it and its
// number of devices.
struct TMeasurementSummary
{
    int64_t DBId = -1;
    QString Nazev;
    QDate Datum;
    QString Pocitac;
    int64_t DeviceCount = 0;
    bool Recording = false;
};

// One row of the device list: a SEZNAM row with its last and best values.
struct TZarizeni
{
    int64_t MacDbId = -1;
    QString Mac;
    QString MacVendor;
    QString Attributes;
    QString Ssid;
    QString RadioName;
    int32_t Freq = 0;
    int32_t Level = 0;
    int32_t Noise = 0;
    int32_t Snr = 0;
    // Observations of the row; -1 until counted.
    int32_t RecordCount = -1;
    // Below -999 none; negative a compass bearing; else with the rotator.
    int32_t Azimut = -1000;
    double LongCoord = 0;
    double LatCoord = 0;
    QChar LongChar;
    QChar LatChar;
};
