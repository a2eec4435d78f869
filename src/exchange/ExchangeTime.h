#pragma once

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QTime>
#include <optional>

// Times in the exchange files (WiGLE CSV, GeoJSON, GPX) are UTC, as the
// formats and the other tools of the field write them; the database keeps
// the machine's local time. Every writer and reader of those files converts
// here, so a file written on one side of a daylight-saving change reads back
// to the stored time on the other.

// The UTC time of a stored date and time; invalid without a date.
QDateTime StoredToUtc(const QDate& date, const QTime& time);
// StoredToUtc for the many times of one export. The system is asked for
// the offset from UTC once for each hour the times fall into, not for every
// time (each answer looks the zone up anew, which costs more than writing a
// line). An hour that a clock change touches converts each time on its own.
class TStoredToUtc
{
public:
    QDateTime operator()(const QDate& date, const QTime& time);

private:
    // The offset of every time of the hour; none when a clock change is near.
    static std::optional<int> HourOffset(const QDate& date, int hour);

    QHash<qint64, std::optional<int>> FHourOffsets;
};

// The machine's local time, as the database keeps it, of a time read from a file.
QDateTime UtcToStored(const QDateTime& time);

// "2024-05-01T08:00:05Z"; empty for an invalid time.
QString IsoUtcText(const QDateTime& time);
// "yyyy-MM-dd HH:mm:ss" in UTC, as WiGLE writes FirstSeen; empty for an invalid time.
QString WigleUtcText(const QDateTime& time);
// A time of an exchange file: "yyyy-MM-dd HH:mm:ss" or ISO 8601, UTC unless
// it names its offset; invalid when it does not read.
QDateTime ParseExchangeTime(const QString& text);
