#pragma once

#include "core/DeviceRecords.h"
#include "measurement/TInstrumentTimeline.h"

#include <QMutex>
#include <optional>

// The recent readings of the three serial instruments with the time each
// arrived. The workers' update callbacks add them on the worker threads (the
// arrival time taken there); the UI thread reads them. One lock, held only
// for one addition or one look-up.
class TInstrumentSnapshotStore
{
public:
    TGPRMCData SharedGpsData() const;
    void SetSharedGpsData(const TGPRMCData& data);
    int SharedCompasAzimut() const;
    void SetSharedCompasAzimut(int azimut);
    int SharedRotatorPosition() const;
    void SetSharedRotatorPosition(int position);
    // The worker ended: its readings are forgotten.
    void ResetGps();
    void ResetCompas();
    void ResetRotator();

    // The latest values, whatever their age.
    TInstrumentSnapshot Snapshot() const;
    // The values of a moment (TInstrumentTimeline::At).
    TInstrumentSnapshot SnapshotAt(TMonotonicMs moment, const TReadingLimits& limits) const;

    // Arrival of the newest reading with a value; nothing before the first.
    std::optional<TMonotonicMs> GpsArrival() const;
    std::optional<TMonotonicMs> CompasArrival() const;
    std::optional<TMonotonicMs> RotatorArrival() const;

private:
    mutable QMutex FLock;
    TInstrumentTimeline FTimeline;
};
