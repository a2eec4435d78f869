#pragma once

#include "database/fb/FbAttachment.h"

// A car database of an old program version: three measurements; in the
// first, device 10 heard at 0, 15 and 30 m (keys not in time order), device
// 11 tied to device 10 and never heard, device 12 tied to a device the file
// does not hold; four devices in the second, one in the third.
void MakeOldCarDatabase(const TFbConnectParams& params);
