#pragma once

#include <QString>

// A duration in days as words of the two largest units, e.g. "1 den 1 hodina",
// "2 týdny " (an empty second part leaves its space), "59 sekund",
// "3 století"; "věčnost" when it cannot be told.
QString DurationToText(double days);
