/*
 * Guards the instrument timeline with a single mutex. The worker threads add readings, and the UI
 * thread reads the latest values, a value at a given moment, or arrival times.
 */
#include "TInstrumentSnapshotStore.h"

#include <QMutexLocker>

TGPRMCData TInstrumentSnapshotStore::SharedGpsData() const
{
    // Copies the whole latest snapshot under the lock and takes the GPS part, so it never reads
    // while a setter is adding.
    return Snapshot().Gps;
}

void TInstrumentSnapshotStore::SetSharedGpsData(const TGPRMCData& data)
{
    // The arrival time is taken before the lock, so waiting for the lock does not delay the
    // recorded time.
    const TMonotonicMs arrival = MonotonicNowMs();
    QMutexLocker lock(&FLock);
    FTimeline.AddGps(data, arrival);
}

int TInstrumentSnapshotStore::SharedCompasAzimut() const
{
    return Snapshot().CompasAzimut;
}

void TInstrumentSnapshotStore::SetSharedCompasAzimut(int azimut)
{
    const TMonotonicMs arrival = MonotonicNowMs();
    QMutexLocker lock(&FLock);
    FTimeline.AddCompas(azimut, arrival);
}

int TInstrumentSnapshotStore::SharedRotatorPosition() const
{
    return Snapshot().RotatorPosition;
}

void TInstrumentSnapshotStore::SetSharedRotatorPosition(int position)
{
    const TMonotonicMs arrival = MonotonicNowMs();
    QMutexLocker lock(&FLock);
    FTimeline.AddRotator(position, arrival);
}

void TInstrumentSnapshotStore::ResetGps()
{
    QMutexLocker lock(&FLock);
    // Clears only the GPS readings; the compass and rotator readings stay.
    FTimeline.ClearGps();
}

void TInstrumentSnapshotStore::ResetCompas()
{
    QMutexLocker lock(&FLock);
    FTimeline.ClearCompas();
}

void TInstrumentSnapshotStore::ResetRotator()
{
    QMutexLocker lock(&FLock);
    FTimeline.ClearRotator();
}

TInstrumentSnapshot TInstrumentSnapshotStore::Snapshot() const
{
    QMutexLocker lock(&FLock);
    // Copies the values out, so the caller holds no reference into the timeline once the lock is
    // released.
    return FTimeline.Latest();
}

TInstrumentSnapshot TInstrumentSnapshotStore::SnapshotAt(
    TMonotonicMs moment, const TReadingLimits& limits) const
{
    QMutexLocker lock(&FLock);
    return FTimeline.At(moment, limits);
}

std::optional<TMonotonicMs> TInstrumentSnapshotStore::GpsArrival() const
{
    QMutexLocker lock(&FLock);
    return FTimeline.GpsArrival();
}

std::optional<TMonotonicMs> TInstrumentSnapshotStore::CompasArrival() const
{
    QMutexLocker lock(&FLock);
    return FTimeline.CompasArrival();
}

std::optional<TMonotonicMs> TInstrumentSnapshotStore::RotatorArrival() const
{
    QMutexLocker lock(&FLock);
    return FTimeline.RotatorArrival();
}
