#pragma once

#include "browse/SearchRecords.h"
#include "browse/TColumnSort.h"

#include <vector>

// The sorting of one page of search results. MAC, SSID, RADIONAME, the
// measurement name and the operator compare as case-insensitive text, FREQ
// and LEVEL as their decimal texts (LEVEL by the level alone), the date as a
// date; VENDOR and AZIMUT do not sort.
class TSearchSort : public TColumnSort
{
public:
    void Sort(std::vector<TVyhledavani>& rows) const;

protected:
    bool Sorts(int column) const override;
};
