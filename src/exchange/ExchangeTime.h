#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Times in the exchange files (WiGLE CSV, GeoJSON, GPX) are UTC, as the
// formats and the other tools of the field write them; the database keeps
// the machine's local time. Every writer and reader of those files converts
// here, so a file written on one side of a daylight-saving change reads back
// to the stored time on the other.

// The UTC time of a stored date and time; invalid without a date.
QDateTime StoredToUtc(const QDate& date, const QTime& time);
// The machine's local time, as the database keeps it, of a time read from a file.
QDateTime UtcToStored(const QDateTime& time);

// "2024-05-01T08:00:05Z"; empty for an invalid time.
QString IsoUtcText(const QDateTime& time);
// "yyyy-MM-dd HH:mm:ss" in UTC, as WiGLE writes FirstSeen; empty for an invalid time.
QString WigleUtcText(const QDateTime& time);
// A time of an exchange file: "yyyy-MM-dd HH:mm:ss" or ISO 8601, UTC unless
// it names its offset; invalid when it does not read.
QDateTime ParseExchangeTime(const QString& text);
