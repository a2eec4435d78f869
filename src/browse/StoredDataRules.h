#pragma once

#include <functional>

class TDbConnection;

// A run ties its devices to stored SEZNAM rows and updates them: stored
// measurements and devices are not changed meanwhile. True (after the
// run-in-progress warning) while a run is going on.
bool RefusedDuringRun(TDbConnection& connection);

// Raises the data version after a change of stored data (the
// synchronisation with a main copy compares it).
void IncreaseDbVersion(TDbConnection& connection);

// A change of stored data as one piece of work on the main transaction,
// committed retaining or rolled back whole (the failure raised), and then the
// data version raised: whichever front end asked for the change.
void ChangeStoredData(TDbConnection& connection, const std::function<void()>& work);
