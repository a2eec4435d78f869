/*
 * Case-insensitive prefix matching for typing in lists, with a wrapping row scan.
 */
#include "browse/IncrementalSearch.h"

#include <algorithm>

bool IncrementalSearchMatches(const QString& typed, const QString& cell)
{
    const qsizetype length = std::min(typed.size(), cell.size());
    return typed.left(length).toUpper() == cell.left(length).toUpper();
}

int IncrementalSearchRow(
    const QString& typed, int from, int rowCount, const std::function<QString(int row)>& cell)
{
    for (int step = 0; step < rowCount; ++step) {
        // A negative from starts at row 0. With rowCount 5 and from 3 the order is 3, 4, 0, 1, 2;
        // with rowCount 0 the result is -1.
        const int row = (std::max(from, 0) + step) % rowCount;
        if (IncrementalSearchMatches(typed, cell(row)))
            return row;
    }
    return -1;
}
