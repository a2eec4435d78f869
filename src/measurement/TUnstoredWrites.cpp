/*
 * Keeps the writes the live table could not hand to the database, by entry index, and counts their
 * observations in FObservations. When a batch pushes the count past the limit, every entry's
 * observations are thinned into clusters and the count is rebuilt. If it is still over,
 * observations are cut from the largest entries.
 */
#include "TUnstoredWrites.h"

#include "database/ObservationClusters.h"
#include "database/ObservationRecord.h"

#include <algorithm>

// A limit of 0 becomes 1.
TUnstoredWrites::TUnstoredWrites(size_t observationLimit)
    : FLimit(std::max<size_t>(observationLimit, 1))
{
}

void TUnstoredWrites::HoldObservations(int entry, std::span<const TRlanRecord> observations)
{
    std::vector<TRlanRecord>& held = FEntries[entry].Observations;
    held.insert(held.end(), observations.begin(), observations.end());
    FObservations += observations.size();
    // Thinning only runs once the total is over the limit.
    if (FObservations > FLimit)
        Thin();
}

void TUnstoredWrites::HoldImprovement(int entry)
{
    FEntries[entry].Improvement = true;
}

void TUnstoredWrites::HoldEntry(int entry)
{
    // Subscripting creates an empty entry when it is absent and leaves an existing one unchanged.
    FEntries[entry];
}

std::map<int, TUnstoredWrites::TEntryWrites> TUnstoredWrites::TakeAll()
{
    FObservations = 0;
    return std::exchange(FEntries, {});
}

void TUnstoredWrites::Clear()
{
    FEntries.clear();
    FObservations = 0;
}

void TUnstoredWrites::Thin()
{
    // The total is counted again from the thinned vectors.
    FObservations = 0;
    for (auto& [entry, writes] : FEntries) {
        QList<TObservationRow> places;
        places.reserve(static_cast<qsizetype>(writes.Observations.size()));
        for (const TRlanRecord& record : writes.Observations)
            places.append(ObservationRowOf(record));
        writes.Observations.clear();
        for (const TObservationRow& cluster : ThinToClusters(places))
            writes.Observations.push_back(RlanRecordOf(cluster));
        FObservations += writes.Observations.size();
    }
    if (FObservations > FLimit)
        CutOldest();
}

void TUnstoredWrites::CutOldest()
{
    // Down to three quarters, so that the next batches do not thin again at
    // once. The entries that hold the most give way first.
    const size_t target = FLimit - FLimit / 4;
    while (FObservations > target) {
        auto largest = std::max_element(FEntries.begin(), FEntries.end(), [](const auto& a, const auto& b) {
            return a.second.Observations.size() < b.second.Observations.size();
        });
        std::vector<TRlanRecord>& held = largest->second.Observations;
        // A cut takes at most half of the largest entry, rounded up, from its oldest end. Example:
        // with limit 1000 the target is 750; with 1000 held and 400 of them in the largest entry,
        // the cut is min(200, 250) = 200, which leaves 800.
        const size_t cut = std::min(held.size() - held.size() / 2, FObservations - target);
        // The cut is zero only when the largest entry is empty.
        if (cut == 0)
            return;
        held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(cut));
        FObservations -= cut;
    }
}
