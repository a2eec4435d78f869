#pragma once

#include <QChar>
#include <QString>

// Texts of the list cells shared by the live list and the watch list.

// "12° R" (compass and rotator), "?" (none), "30°" (compass only, stored negated).
QString AzimuthCellText(int azimut);

// "?" for an unknown hemisphere; "N 50.123456" (decimal display, system
// decimal separator) or "N50°4'56.12"".
QString CoordinateCellText(QChar letter, double magnitude, bool decimal);
