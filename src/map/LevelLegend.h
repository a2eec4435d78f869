#pragma once

#include <QImage>
#include <QString>

// A legend of the level scale (LevelColors): the title over a bar of the
// scale's colours at the given opacity, with the texts of its two ends below.
QImage LevelLegend(const QString& title, const QString& low, const QString& high, int alpha = 255);
