#pragma once

#include "core/DeviceRecords.h"
#include "database/ObservationClusters.h"

// A buffered observation of the live table as the observation tables hold
// it, and back (an observation row keeps no attribute letters).
TObservationRow ObservationRowOf(const TRlanRecord& record);
TRlanRecord RlanRecordOf(const TObservationRow& row);
