#pragma once

#include "map/MapObjectFile.h"

// A file whose coordinates do not convert gets the warning as the line after
// its values (appended, or replacing what stood there) so that the user sees
// why it is not listed. A file that was not read without loss stays as it is.
void WriteCoordinateWarning(const QString& path, const TObjectFileLines& file, int valueLines);
