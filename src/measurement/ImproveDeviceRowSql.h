#pragma once

#include <QString>
#include <cstdint>

// The statement that writes a live entry's best values into its row: table
// "seznam" for a negative DbID (a device of an earlier measurement), else
// "tmp_seznam"; the row changes only where its stored level is lower.
QString ImproveDeviceRowSql(int64_t DbID);
