#pragma once

#include <QColor>

// Levels on a map are coloured on one fixed scale, so that two pictures can
// be compared by eye: viridis (readable with every common kind of colour
// blindness, and in grey) from the weakest level worth drawing to one heard
// next to the transmitter. Levels beyond the ends take the end's colour.
constexpr int kLevelScaleLow = -100;
constexpr int kLevelScaleHigh = -30;
constexpr int kLevelScaleSteps = kLevelScaleHigh - kLevelScaleLow + 1;

QColor LevelColor(int levelDbm);
