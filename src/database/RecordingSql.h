#pragma once

#include <QString>
#include <cstdint>
#include <vector>

class TFbTransaction;

// A run stores its devices into its measurement while it goes on, and the
// measurement keeps growing until the run is stopped or its leftovers are
// recovered: it records while a TMP_SEZNAM row names both the measurement
// and a stored device. Both forms find those rows through
// IND_TMP_SEZNAM_MERID.

// The condition that the measurement whose key is the column `key` records.
QString RecordingConditionSql(const QString& key);

// The recording measurements on the transaction, ascending; nothing is committed.
std::vector<int64_t> ReadRecordingMeasurements(TFbTransaction& transaction);
