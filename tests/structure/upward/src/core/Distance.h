#pragma once
#include "map/Tiles.h"
