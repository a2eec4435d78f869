#pragma once

#include "ScanDeviceList.h"
#include "database/ILiveEntries.h"

#include <functional>

// A live table's entries in place, for the end-of-run save: a cycle that
// arrives while the save keeps the window responsive changes the same
// entries the save walks.
class TScanListEntries final : public ILiveEntries
{
public:
    explicit TScanListEntries(ScanDeviceList& table, std::function<void()> waitForLiveWrites = {})
        : FTable(table)
        , FWaitForLiveWrites(std::move(waitForLiveWrites))
    {
    }
    size_t Count() const override { return static_cast<size_t>(FTable.Count()); }
    TScanRlanDevice& At(size_t index) override { return FTable.DeviceForUpdate(static_cast<int>(index)); }
    void WaitForLiveWrites() override
    {
        if (FWaitForLiveWrites)
            FWaitForLiveWrites();
    }

private:
    ScanDeviceList& FTable;
    std::function<void()> FWaitForLiveWrites;
};
