#pragma once

#include "locate/EstimateShapes.h"
#include "locate/TransmitterEstimate.h"

#include <QString>

// What the windows show of an estimate, translated.
struct TEstimateTexts
{
    // "N 50.082300 / E 14.421300", or with degrees, minutes and seconds.
    QString Position;
    // "120 × 40 m, osa 35°"; "-" without an ellipse.
    QString Ellipse;
    QString Nearest;
    // "použito 35, vyřazeno 4".
    QString Bearings;
    // The quality in plain words; a centre of the strongest observations says so.
    QString Quality;
};

QString EstimateQualityText(TEstimateQuality quality);
// Positions in the program's coordinate form (decimal or degrees-minutes-seconds).
TEstimateTexts DescribeEstimate(const TTransmitterEstimate& estimate, bool decimal);
// One line for the selected-device panel.
QString EstimateLine(const TTransmitterEstimate& estimate, bool decimal);
// What the map shows of the estimate, for the window that put it there; an
// estimate without bearing lines says why only its point is shown.
QString EstimateMapText(const TTransmitterEstimate& estimate, const TEstimateShapes& shapes);
