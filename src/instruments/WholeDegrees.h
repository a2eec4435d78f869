#pragma once

#include <QString>
#include <cstdint>

// Converts a decimal text ("." as separator) to whole degrees, halves going
// to the even neighbour (122.5 -> 122, 123.5 -> 124). False when the text is
// not a number or does not fit.
bool ToWholeDegrees(const QString& text, int32_t& degrees);
