#pragma once

#include "TWatchRlanDevice.h"

#include <QString>
#include <optional>

// Line forms of the watch list's files. "watchlist.dat": eleven fields each
// ended by "||" (MAC, SSID, radio name, frequency, note, level, latitude and
// longitude texts, catch time, catch latitude and longitude as "N50.123456").
// The CSV file: eleven fields each ended by ";" under a header line (MAC,
// SSID, radio name, latitude, longitude, frequency, note, catch time, level,
// catch latitude and longitude as "N 50.123456"). Catch times are in the
// system's short date-time format. Texts keep any character but a line
// break: a CSV field holding ";" or a quote is quoted, a watchlist.dat line
// holding "|" is escaped and marked so; lines of older files read as they
// always did.

QString WatchListDatLine(const TWatchRlanDevice& device);
// nullopt for a line that is not a watch-list line.
std::optional<TWatchRlanDevice> ParseWatchListDatLine(const QString& line);

QString WatchListCsvHeader();
// The header line, written by us or by hand (its first field "mac").
bool IsWatchListCsvHeader(const QString& line);
QString WatchListCsvLine(const TWatchRlanDevice& device);
// nullopt unless the first field is a MAC (so the header line is skipped).
std::optional<TWatchRlanDevice> ParseWatchListCsvLine(const QString& line);
