#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>

struct TProvozovatel
{
    int64_t ProvID = -1;
    QString Name;
    QString Address;
    QString Note;
};

struct TProhresek
{
    int64_t PrhID = -1;
    int64_t PrvID = -1;
    // The SEZNAM row of the device concerned; -1 for none.
    int64_t MacID = -1;
    QString Zprava;
    QString Note;
    QString DruhProhresku;
    QDateTime Datum;
};

struct TVyrobce
{
    int64_t VyrobceID = -1;
    QString Mac;
    QString Name;
};

// Column sizes of the registries; longer texts are refused where they are typed.
inline constexpr int kOperatorTextSize = 1000;
inline constexpr int kOffenceMessageSize = 50;
inline constexpr int kOffenceKindSize = 500;
