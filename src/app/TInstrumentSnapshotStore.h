#pragma once

#include "core/DeviceRecords.h"
#include "measurement/InstrumentSnapshot.h"

#include <QMutex>

// The latest values of the three serial instruments. The workers' update
// callbacks write them on the worker threads; the UI thread reads them. Each
// value has its own lock, held only for one copy, so a reader never holds
// two locks at once.
class TInstrumentSnapshotStore
{
public:
    TGPRMCData SharedGpsData() const;
    void SetSharedGpsData(const TGPRMCData& data);
    int SharedCompasAzimut() const;
    void SetSharedCompasAzimut(int azimut);
    int SharedRotatorPosition() const;
    void SetSharedRotatorPosition(int position);

    // Each value copied under its own lock, one after another.
    TInstrumentSnapshot Snapshot() const;

private:
    mutable QMutex GPSCriticalSection;
    mutable QMutex CompasCriticalSection;
    mutable QMutex RotatorCriticalSection;
    TGPRMCData FGpsData;
    int FCompasAzimut = kNoCompassHeading;
    int FRotatorPosition = kNoRotatorPosition;
};
