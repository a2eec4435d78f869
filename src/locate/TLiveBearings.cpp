/*
 * Keeps, for each live-table entry and indexed like the table, a growing list of observations that
 * have a position. Each cycle, the list gains the newest buffer record of each online device.
 * Estimate runs LocateTransmitter over one entry's list. An ID outside the lists gets an empty
 * list, and Estimate then works from that empty list.
 */
#include "locate/TLiveBearings.h"

#include "locate/TransmitterLocator.h"
#include "measurement/ScanDeviceList.h"

namespace {

// A device heard for hours keeps its newest observations only, so the
// estimate renewed each cycle stays within a few milliseconds.
constexpr size_t kKeptPerEntry = 10000;

} // namespace

void TLiveBearings::Clear()
{
    FByEntry.clear();
}

void TLiveBearings::TakeCycle(const ScanDeviceList& table)
{
    const auto count = static_cast<size_t>(table.Count());
    // A table shorter than the lists empties them all before the resize.
    if (count < FByEntry.size())
        FByEntry.clear();
    FByEntry.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const TScanRlanDevice& device = table.Device(static_cast<int>(i));
        if (!device.Online || device.RlanRecordsCounter <= 0)
            continue;
        const auto observation
            = MakeBearingObservation(device.RlanRecords[static_cast<size_t>(device.RlanRecordsCounter - 1)]);
        if (!observation)
            continue;
        std::vector<TBearingObservation>& kept = FByEntry[i];
        // Trimming waits until a list holds 20,000 and then cuts it to the newest 10,000, so the
        // erase runs once per 10,000 additions instead of every cycle.
        if (kept.size() >= 2 * kKeptPerEntry)
            kept.erase(kept.begin(), kept.end() - static_cast<std::ptrdiff_t>(kKeptPerEntry));
        kept.push_back(*observation);
    }
}

const std::vector<TBearingObservation>& TLiveBearings::Observations(int ArrayID) const
{
    // A static empty vector lets an out-of-range ID still return a reference.
    static const std::vector<TBearingObservation> none;
    return ArrayID >= 0 && static_cast<size_t>(ArrayID) < FByEntry.size() ? FByEntry[static_cast<size_t>(ArrayID)]
                                                                            : none;
}

TTransmitterEstimate TLiveBearings::Estimate(int ArrayID) const
{
    return LocateTransmitter(Observations(ArrayID));
}
