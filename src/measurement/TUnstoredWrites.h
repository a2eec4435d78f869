#pragma once

#include "core/DeviceRecords.h"

#include <cstddef>
#include <map>
#include <span>
#include <vector>

// What the live table could not hand to the database while it was out of
// reach, by entry: full observation buffers (oldest first) and row
// improvements. Bounded: past the limit every entry's observations are
// thinned into places as the end-of-run save thins them (one per 20 m),
// and when that is not enough the oldest observations of the entries that
// hold the most give way. An entry itself is never dropped: its best
// values stay in the live table.
class TUnstoredWrites
{
public:
    struct TEntryWrites
    {
        std::vector<TRlanRecord> Observations;
        bool Improvement = false;
    };
    // About 6 hours of 50 devices heard every second.
    static constexpr size_t kDefaultObservationLimit = 1'000'000;

    explicit TUnstoredWrites(size_t observationLimit = kDefaultObservationLimit);

    void HoldObservations(int entry, std::span<const TRlanRecord> observations);
    void HoldImprovement(int entry);
    // An entry that still has no row: nothing to write for it yet.
    void HoldEntry(int entry);
    bool IsEmpty() const { return FEntries.empty(); }
    bool Holds(int entry) const { return FEntries.contains(entry); }
    size_t ObservationCount() const { return FObservations; }
    // Entries in index order; the writes leave this store.
    std::map<int, TEntryWrites> TakeAll();
    void Clear();

private:
    void Thin();
    void CutOldest();

    size_t FLimit;
    size_t FObservations = 0;
    std::map<int, TEntryWrites> FEntries;
};
