#pragma once

#include "browse/BrowseRecords.h"
#include "browse/TColumnSort.h"

#include <vector>

// The sorting of the device list: only MAC, SSID and FREQ sort, by a
// case-insensitive comparison of their cell texts (so 900 MHz comes after
// 5825 MHz).
class TDeviceSort : public TColumnSort
{
public:
    void Sort(std::vector<TZarizeni>& devices) const;

protected:
    bool Sorts(int column) const override;
};
