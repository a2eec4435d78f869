/*
 * Keeps recent GPS fixes, compass headings and rotator positions, each in a fixed-size ring with
 * its monotonic arrival time, plus each instrument's latest value as it arrived. At rebuilds the
 * instruments for a given moment. Angles are interpolated between the readings around that moment
 * along the shorter turn. The nearer GPS fix is carried along its course for the time between.
 * Readings without a value, or farther from the moment than their limit, are ignored.
 */
#include "TInstrumentTimeline.h"

#include "core/Coordinates.h"

#include <cmath>
#include <cstdlib>

namespace {

// Approximate metres in a degree of latitude; a knot is 1852 metres an hour; kDegree turns degrees
// into radians.
constexpr double kMetresPerDegree = 111320;
constexpr double kMetresPerSecondPerKnot = 1852.0 / 3600;
constexpr double kDegree = 3.14159265358979323846 / 180;

// The readings just before (or at) and just after a moment; one that is
// missing, has no value or lies beyond the limit is left empty.
template <typename TRingType> struct TBracket
{
    std::optional<typename TRingType::TEntry> Before;
    std::optional<typename TRingType::TEntry> After;
};

template <typename TRingType>
TBracket<TRingType> BracketOf(const TRingType& ring, TMonotonicMs moment, TMonotonicMs limit)
{
    TBracket<TRingType> bracket;
    // Walks from newest to oldest, and each reading after the moment overwrites After, so After
    // ends as the closest later one. The walk stops at the first reading at or before the moment.
    // That reading becomes Before only if it has a value and lies within the limit; no older
    // reading is tried.
    for (size_t age = 0; age < ring.Count(); ++age) {
        const auto& entry = ring.FromNewest(age);
        if (entry.Arrival <= moment) {
            if (entry.HasValue && moment - entry.Arrival <= limit)
                bracket.Before = entry;
            break;
        }
        bracket.After = entry;
    }
    // The closest later reading is likewise dropped, not replaced, when it has no value or is too
    // late.
    if (bracket.After && (!bracket.After->HasValue || bracket.After->Arrival - moment > limit))
        bracket.After.reset();
    return bracket;
}

// 0..359, the nearest whole degree.
int WholeDegrees(double degrees)
{
    // -4.6 rounds to -5 and wraps to 355; 359.6 rounds to 360 and gives 0.
    const int whole = static_cast<int>(std::lround(degrees)) % 360;
    return whole < 0 ? whole + 360 : whole;
}

// A magnitude with its hemisphere letter moved by a signed amount; the letter
// flips when the move crosses the equator or the prime meridian. Only the
// receiver's own letters ("N"/"S" or "E"/"W") take a sign; any other stays
// and counts as positive.
void MoveLettered(
    double& magnitude, QChar& letter, double signedDegrees, TLetteredCoordinate (*stored)(double))
{
    // The positive and negative letters come from stored(1) and stored(-1).
    if (letter != stored(1).Letter && letter != stored(-1).Letter) {
        magnitude = std::abs(magnitude + signedDegrees);
        return;
    }
    // The coordinate is made signed, moved, then split back into magnitude and letter by stored.
    const TLetteredCoordinate moved = stored(SignedCoordinate(magnitude, letter) + signedDegrees);
    magnitude = moved.Magnitude;
    letter = moved.Letter;
}

// The fix carried along its course at its speed for the given seconds
// (backwards for negative ones).
TGPRMCData Advanced(TGPRMCData fix, double seconds)
{
    if (!fix.HasMotion || seconds == 0)
        return fix;
    // 10 knots for 2 s gives 10 × 0.5144 × 2 ≈ 10.3 m. Course 0 goes north, 90 east.
    const double metres = fix.SpeedKnots * kMetresPerSecondPerKnot * seconds;
    const double course = fix.CourseDegrees * kDegree;
    const double north = metres * std::cos(course);
    const double east = metres * std::sin(course);
    const double latitude = SignedCoordinate(fix.LatCoord, fix.LatChar);
    // A degree of longitude shrinks with the cosine of the fix's latitude before the move. The
    // floor keeps the division finite at the poles.
    const double metresPerLongitude = kMetresPerDegree * std::max(1e-6, std::cos(latitude * kDegree));
    MoveLettered(fix.LatCoord, fix.LatChar, north / kMetresPerDegree, StoredLatitude);
    MoveLettered(fix.LongCoord, fix.LongChar, east / metresPerLongitude, StoredLongitude);
    return fix;
}

} // namespace

template <typename TValue, size_t Capacity>
void TInstrumentTimeline::TRing<TValue, Capacity>::Add(const TEntry& entry)
{
    FEntries[FNext] = entry;
    // Once the ring is full, each Add overwrites the oldest slot.
    FNext = (FNext + 1) % Capacity;
    if (FCount < Capacity)
        ++FCount;
}

template <typename TValue, size_t Capacity>
const typename TInstrumentTimeline::TRing<TValue, Capacity>::TEntry&
TInstrumentTimeline::TRing<TValue, Capacity>::FromNewest(size_t age) const
{
    // Age 0 is the newest. Adding Capacity keeps the unsigned index from wrapping; only ages below
    // Count are meaningful.
    return FEntries[(FNext + Capacity - 1 - age) % Capacity];
}

template <typename TValue, size_t Capacity>
std::optional<TMonotonicMs> TInstrumentTimeline::TRing<TValue, Capacity>::NewestValueArrival() const
{
    for (size_t age = 0; age < FCount; ++age)
        if (FromNewest(age).HasValue)
            return FromNewest(age).Arrival;
    return std::nullopt;
}

void TInstrumentTimeline::AddGps(const TGPRMCData& fix, TMonotonicMs arrival)
{
    // Latest follows every fix, valid or not; only valid fixes count as values in the ring.
    FGps.Add({ fix, fix.Valid, arrival });
    FLatest.Gps = fix;
}

void TInstrumentTimeline::AddCompas(int heading, TMonotonicMs arrival)
{
    FCompas.Add({ heading, heading != kNoCompassHeading, arrival });
    FLatest.CompasAzimut = heading;
}

void TInstrumentTimeline::AddRotator(int position, TMonotonicMs arrival)
{
    FRotator.Add({ position, position >= 0, arrival });
    FLatest.RotatorPosition = position;
}

void TInstrumentTimeline::ClearGps()
{
    FGps.Clear();
    FLatest.Gps = TGPRMCData();
}

void TInstrumentTimeline::ClearCompas()
{
    FCompas.Clear();
    FLatest.CompasAzimut = kNoCompassHeading;
}

void TInstrumentTimeline::ClearRotator()
{
    FRotator.Clear();
    FLatest.RotatorPosition = kNoRotatorPosition;
}

TInstrumentSnapshot TInstrumentTimeline::Latest() const
{
    return FLatest;
}

TInstrumentSnapshot TInstrumentTimeline::At(TMonotonicMs moment, const TReadingLimits& limits) const
{
    TInstrumentSnapshot snapshot;
    if (const std::optional<TGPRMCData> fix = FixAt(FGps, moment, limits.GpsMs))
        snapshot.Gps = *fix;
    snapshot.CompasAzimut = AngleAt(FCompas, moment, limits.CompasMs).value_or(kNoCompassHeading);
    const std::optional<int> rotator = AngleAt(FRotator, moment, limits.RotatorMs);
    snapshot.RotatorPosition = rotator.value_or(kNoRotatorPosition);
    // Rotator readings exist, but none is close enough to the moment.
    snapshot.RotatorLate = !rotator && FRotator.Count() > 0;
    return snapshot;
}

std::optional<TMonotonicMs> TInstrumentTimeline::GpsArrival() const
{
    return FGps.NewestValueArrival();
}

std::optional<TMonotonicMs> TInstrumentTimeline::CompasArrival() const
{
    return FCompas.NewestValueArrival();
}

std::optional<TMonotonicMs> TInstrumentTimeline::RotatorArrival() const
{
    return FRotator.NewestValueArrival();
}

std::optional<int> TInstrumentTimeline::AngleAt(
    const TAngles& angles, TMonotonicMs moment, TMonotonicMs limit)
{
    const TBracket<TAngles> bracket = BracketOf(angles, moment, limit);
    if (bracket.Before && bracket.After) {
        // Before is at or before the moment and After strictly after it, so span is positive.
        // remainder picks the shorter turn: 350 then 10 gives 20, so halfway is 360, shown as 0.
        const double span = static_cast<double>(bracket.After->Arrival - bracket.Before->Arrival);
        const double share = static_cast<double>(moment - bracket.Before->Arrival) / span;
        const double turn = std::remainder(bracket.After->Value - bracket.Before->Value, 360.0);
        return WholeDegrees(bracket.Before->Value + share * turn);
    }
    // With one side only, its value is held unchanged.
    if (bracket.Before)
        return bracket.Before->Value;
    if (bracket.After)
        return bracket.After->Value;
    return std::nullopt;
}

std::optional<TGPRMCData> TInstrumentTimeline::FixAt(
    const TFixes& fixes, TMonotonicMs moment, TMonotonicMs limit)
{
    const TBracket<TFixes> bracket = BracketOf(fixes, moment, limit);
    // The nearer reading wins; at equal distance Before is kept.
    const bool useAfter = bracket.After
        && (!bracket.Before || bracket.After->Arrival - moment < moment - bracket.Before->Arrival);
    const auto& chosen = useAfter ? bracket.After : bracket.Before;
    if (!chosen)
        return std::nullopt;
    // A fix taken from after the moment gets negative seconds and is moved backwards: 400 ms later
    // gives -0.4 s.
    return Advanced(chosen->Value, static_cast<double>(moment - chosen->Arrival) / 1000);
}
