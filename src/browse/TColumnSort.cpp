/*
 * Applies a header click to the signed column + 1 state.
 */
#include "browse/TColumnSort.h"

bool TColumnSort::Click(int column)
{
    if (!Sorts(column))
        return false;
    // Example: column 2 from nothing gives -3; clicked again, 3.
    if (FSorted == 0)
        FSorted = -(column + 1);
    else if (Column() != column)
        FSorted = column + 1;
    else
        FSorted = -FSorted;
    return true;
}
