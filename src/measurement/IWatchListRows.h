#pragma once

#include "TWatchRlanDevice.h"

// What the watch list's rows show of its entries. The list owns its model and
// the model reads the list only through this, so the two do not include each
// other.
class IWatchListRows
{
public:
    virtual ~IWatchListRows() = default;
    virtual int Count() const = 0;
    virtual const TWatchRlanDevice& Device(int index) const = 0;
};
