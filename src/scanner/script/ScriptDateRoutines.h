#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

class TScriptLibrary;

// The date and time routines with their classic declarations; TDateTime is
// a Double counting days since 30 December 1899, the fraction being the
// time of day.
void RegisterDateRoutines(TScriptLibrary& library);

double DateTimeToScript(const QDateTime& dateTime);
// Empty for values outside the years 1 to 9999.
std::optional<QDateTime> ScriptToDateTime(double value);

// FormatDateTime's format letters (d dd ddd dddd ddddd m mm mmm mmmm yy yyyy
// h hh n nn s ss z zzz t tt c am/pm a/p, "/" and ":" separators, quoted
// literals); names and the date form come from the default QLocale.
QString FormatScriptDateTime(const QString& format, const QDateTime& dateTime);
