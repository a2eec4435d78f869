#pragma once

#include "core/DeviceRecords.h"

#include <QString>
#include <cstdint>

class TFbStatement;

// The statement that writes a live entry's best values into its row: table
// "seznam" for a negative DbID (a device of an earlier measurement), else
// "tmp_seznam"; the row changes only where its stored level is lower.
QString ImproveDeviceRowSql(int64_t DbID);

// The entry's strongest observation, as both the insert of its row and the
// improvement write it.
void BindBestValues(TFbStatement& statement, const TScanRlanDevice& entry);

// The parameters of ImproveDeviceRowSql: the best values and the row's key.
void BindDeviceRowImprovement(TFbStatement& statement, const TScanRlanDevice& entry);
