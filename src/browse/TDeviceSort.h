#pragma once

#include "browse/BrowseRecords.h"

#include <vector>

// The sorting of the device list: only MAC, SSID and FREQ sort, by a
// case-insensitive comparison of their cell texts (so 900 MHz comes after
// 5825 MHz). Remembered as column + 1, negative for descending.
class TDeviceSort
{
public:
    // A left click on a header. A column clicked when nothing was sorted
    // sorts descending, another column ascending, the sorted column reverses.
    // False for a column that does not sort.
    bool Click(int column);
    // -1 when nothing was sorted yet.
    int Column() const { return FSorted == 0 ? -1 : (FSorted > 0 ? FSorted : -FSorted) - 1; }
    bool Descending() const { return FSorted < 0; }
    void Sort(std::vector<TZarizeni>& devices) const;

private:
    int FSorted = 0;
};
