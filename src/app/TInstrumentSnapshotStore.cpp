/*
 * Gives each of the three instrument values its own mutex, so a getter or setter locks only the
 * value it touches and copies it in or out while holding that lock.
 */
#include "TInstrumentSnapshotStore.h"

#include <QMutexLocker>

TGPRMCData TInstrumentSnapshotStore::SharedGpsData() const
{
    QMutexLocker lock(&GPSCriticalSection);
    return FGpsData;
}

void TInstrumentSnapshotStore::SetSharedGpsData(const TGPRMCData& data)
{
    QMutexLocker lock(&GPSCriticalSection);
    FGpsData = data;
}

int TInstrumentSnapshotStore::SharedCompasAzimut() const
{
    QMutexLocker lock(&CompasCriticalSection);
    return FCompasAzimut;
}

void TInstrumentSnapshotStore::SetSharedCompasAzimut(int azimut)
{
    QMutexLocker lock(&CompasCriticalSection);
    FCompasAzimut = azimut;
}

int TInstrumentSnapshotStore::SharedRotatorPosition() const
{
    QMutexLocker lock(&RotatorCriticalSection);
    return FRotatorPosition;
}

void TInstrumentSnapshotStore::SetSharedRotatorPosition(int position)
{
    QMutexLocker lock(&RotatorCriticalSection);
    FRotatorPosition = position;
}

// The three reads are separate, so a writer can change a value between them: the snapshot may pair
// a GPS fix with a heading from a later update.
TInstrumentSnapshot TInstrumentSnapshotStore::Snapshot() const
{
    TInstrumentSnapshot snapshot;
    snapshot.Gps = SharedGpsData();
    snapshot.CompasAzimut = SharedCompasAzimut();
    snapshot.RotatorPosition = SharedRotatorPosition();
    return snapshot;
}
