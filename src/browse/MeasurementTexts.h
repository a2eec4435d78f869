#pragma once

#include <QString>

// The name the lists show for a measurement: one that a run still stores
// into is marked, so the user knows it is a run in progress that will grow.
QString MeasurementListName(const QString& name, bool recording);
