#pragma once

#include <QChar>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// One row of the database search: a SEZNAM row (one device in one
// measurement) with its measurement, operator and vendor. A row of the
// result list shows the record of the same index.
struct TVyhledavani
{
    int64_t MacDbId = -1;
    double LongCoord = 0;
    double LatCoord = 0;
    QChar LongChar;
    QChar LatChar;
    QString Mac;
    QString MacVendor;
    QString Attributes;
    QString Ssid;
    int32_t Freq = 0;
    int32_t Level = 0;
    int32_t Noise = 0;
    int32_t Snr = 0;
    // Below -999 none; negative a compass bearing; else with the rotator.
    int32_t Azimut = -1000;
    // The device row's last_date.
    QDate Datum;
    QString NazevMereni;
    // Empty when the device has no operator.
    QString Provozovatel;
    QString RadioName;
    int64_t MereniID = -1;
    int64_t ProvozovatelID = -1;
};

// The filters of the search page as the user typed them.
struct TSearchFilter
{
    std::optional<QDate> DatumOd;
    std::optional<QDate> DatumDo;
    QString MeasName;
    QString Freq;
    QString Mac;
    QString Ssid;
    QString RadioName;
    QString Provozovatel;
    bool JenProvozovatel = false;
    // "N"/"S" and "E"/"W".
    QString LatLetter;
    QString Lat;
    QString LongLetter;
    QString Long;
    QString RadiusKm;
};
