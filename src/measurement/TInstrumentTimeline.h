#pragma once

#include "InstrumentSnapshot.h"
#include "core/DeviceRecords.h"
#include "core/MonotonicClock.h"

#include <array>
#include <cstddef>
#include <optional>

// How far a reading may lie from a screen's time and still stamp it.
struct TReadingLimits
{
    TMonotonicMs CompasMs = 2000;
    TMonotonicMs RotatorMs = 2000;
    TMonotonicMs GpsMs = 3000;
};

// The recent readings of the GPS, the compass and the rotator, each with the
// monotonic time it arrived, and what they say about one moment: the arrival
// of a scan screen. A heading or rotator position is interpolated between
// the readings just before and just after that moment (the shorter way round
// the circle); without a later reading the earlier one holds. A fix is moved
// along its course at its speed from its own arrival to the moment. A
// reading further from the moment than its limit does not count, so an
// instrument that stopped sending gives no value instead of an old one.
//
// Not thread-safe: the owner locks.
class TInstrumentTimeline
{
public:
    // Enough for the window thread to fall several seconds behind a rotator
    // that answers twenty times a second.
    static constexpr size_t kAngleReadings = 128;
    static constexpr size_t kFixReadings = 16;

    // A heading of kNoCompassHeading, a negative rotator position or a fix
    // that is not Valid is a reading without a value.
    void AddGps(const TGPRMCData& fix, TMonotonicMs arrival);
    void AddCompas(int heading, TMonotonicMs arrival);
    void AddRotator(int position, TMonotonicMs arrival);
    // The instrument's worker ended: no readings, latest value unknown.
    void ClearGps();
    void ClearCompas();
    void ClearRotator();

    // The newest values as they arrived, whatever their age.
    TInstrumentSnapshot Latest() const;
    // The values of the moment; RotatorLate is set when the rotator has
    // readings but none near enough.
    TInstrumentSnapshot At(TMonotonicMs moment, const TReadingLimits& limits) const;

    // Arrival of the newest reading with a value; nothing before the first.
    std::optional<TMonotonicMs> GpsArrival() const;
    std::optional<TMonotonicMs> CompasArrival() const;
    std::optional<TMonotonicMs> RotatorArrival() const;

private:
    template <typename TValue, size_t Capacity> class TRing
    {
    public:
        struct TEntry
        {
            TValue Value {};
            bool HasValue = false;
            TMonotonicMs Arrival = 0;
        };
        void Add(const TEntry& entry);
        void Clear() { FCount = 0; }
        size_t Count() const { return FCount; }
        // 0 is the newest.
        const TEntry& FromNewest(size_t age) const;
        std::optional<TMonotonicMs> NewestValueArrival() const;

    private:
        std::array<TEntry, Capacity> FEntries;
        size_t FNext = 0;
        size_t FCount = 0;
    };
    using TAngles = TRing<int, kAngleReadings>;
    using TFixes = TRing<TGPRMCData, kFixReadings>;

    static std::optional<int> AngleAt(const TAngles& angles, TMonotonicMs moment, TMonotonicMs limit);
    static std::optional<TGPRMCData> FixAt(const TFixes& fixes, TMonotonicMs moment, TMonotonicMs limit);

    TFixes FGps;
    TAngles FCompas;
    TAngles FRotator;
    TInstrumentSnapshot FLatest;
};
