// What the live table keeps while the database is out of reach stays
// bounded however long the outage lasts, and never loses an entry.
#include "measurement/TUnstoredWrites.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

// A buffer of observations half a metre apart northwards from latStart
// (0.000004°), or 1 km apart when far is set.
std::vector<TRlanRecord> Buffer(double latStart, bool far, int level = -70)
{
    std::vector<TRlanRecord> records(kRlanRecordBufferSize);
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].LatCoord = latStart + static_cast<double>(i) * (far ? 0.009 : 0.000004);
        records[i].LongCoord = 14.4;
        records[i].LatChar = 'N';
        records[i].LongChar = 'E';
        records[i].Level = level;
    }
    return records;
}

} // namespace

TEST(UnstoredWrites, AParkedCarsObservationsAreThinnedIntoPlacesKeepingTheStrongest)
{
    TUnstoredWrites held(100);
    for (int batch = 0; batch < 4; ++batch)
        held.HoldObservations(0, Buffer(50.0, false, batch == 2 ? -40 : -70));
    held.HoldObservations(1, Buffer(51.0, false));
    EXPECT_LE(held.ObservationCount(), 100u);
    const auto writes = held.TakeAll();
    ASSERT_EQ(writes.size(), 2u);
    ASSERT_EQ(writes.at(0).Observations.size(), 1u) << "all within 20 m: one place";
    EXPECT_EQ(writes.at(0).Observations[0].Level, -40);
    EXPECT_EQ(writes.at(1).Observations.size(), 30u) << "below the limit nothing is thinned";
    EXPECT_EQ(held.ObservationCount(), 0u);
}

TEST(UnstoredWrites, ADrivingCarsOldestObservationsGiveWayButNoEntryDoes)
{
    TUnstoredWrites held(100);
    held.HoldImprovement(2);
    held.HoldEntry(3);
    for (int batch = 0; batch < 10; ++batch)
        held.HoldObservations(0, Buffer(40.0 + batch, true));
    held.HoldObservations(1, Buffer(60.0, true));
    EXPECT_LE(held.ObservationCount(), 100u);
    const auto writes = held.TakeAll();
    ASSERT_EQ(writes.size(), 4u);
    EXPECT_TRUE(writes.at(2).Improvement);
    EXPECT_TRUE(writes.at(3).Observations.empty());
    EXPECT_EQ(writes.at(1).Observations.size(), 30u) << "the smaller entry keeps its share";
    ASSERT_FALSE(writes.at(0).Observations.empty());
    // The newest stay.
    EXPECT_DOUBLE_EQ(writes.at(0).Observations.back().LatCoord, 49.0 + 29 * 0.009);
}
