#pragma once

// Moved to core; kept until its last includers outside measurement use core's.
#include "core/SystemDateTime.h"
