#pragma once

#include <QString>
#include <functional>

// Typing in the operator and vendor lists: the typed text and a row's first
// cell, both upper-cased, agree over the shorter of their two lengths (so an
// empty cell, or a cell that the typed text begins with, also agrees).
bool IncrementalSearchMatches(const QString& typed, const QString& cell);

// The first row from `from` on, wrapping round to the top, whose cell agrees
// with the typed text; -1 when none does.
int IncrementalSearchRow(
    const QString& typed, int from, int rowCount, const std::function<QString(int row)>& cell);
