#pragma once

#include "core/DeviceRecords.h"

#include <cstddef>

// The entries of a live table as the end-of-run save walks them, read afresh
// at every step: a scan cycle handled while the save keeps the window
// responsive may add entries and move the table in memory.
class ILiveEntries
{
public:
    virtual ~ILiveEntries() = default;
    virtual size_t Count() const = 0;
    virtual TScanRlanDevice& At(size_t index) = 0;
    // Rows the live table wrote elsewhere (a writer thread) are committed
    // when this returns: the save then sees every row of the run.
    virtual void WaitForLiveWrites() { }
};
