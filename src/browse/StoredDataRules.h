#pragma once

class TDbConnection;

// A run ties its devices to stored SEZNAM rows and updates them: stored
// measurements and devices are not changed meanwhile. True (after the
// run-in-progress warning) while a run is going on.
bool RefusedDuringRun(TDbConnection& connection);

// Raises the data version after a change of stored data the user made (the
// synchronisation with a main copy compares it).
void IncreaseDbVersion(TDbConnection& connection);
