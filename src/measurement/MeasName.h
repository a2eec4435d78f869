#pragma once

#include <QDateTime>
#include <QString>

// The names of measurement runs. A run without a typed name is named by the
// moment it starts, "dd.mm.yyyy - hh:nn:ss".

// True when the name is longer than 20 characters, its first 10 characters
// read as a date and its characters 14 to 21 as a time of day.
bool IsGeneratedMeasName(const QString& name);

// The name a starting run gets from the name field. measCounter is the number
// of runs finished since start-up; allDataToOneMeas keeps the field's name
// for every run.
QString NameMeasurementRun(const QString& fieldText, int measCounter, bool allDataToOneMeas,
    const QDateTime& now = QDateTime::currentDateTime());

// "dd.mm.yyyy - neuloženo": the name of data recovered after a crash.
QString RecoveredMeasName(const QDate& today = QDate::currentDate());
