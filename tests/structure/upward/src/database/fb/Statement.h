#pragma once
#include "core/Distance.h"
