#pragma once

#include "locate/EstimateShapes.h"
#include "locate/TransmitterEstimate.h"

#include <QString>

// What the windows show of an estimate, translated.
struct TEstimateTexts
{
    // "N 50.082300 / E 14.421300", or with degrees, minutes and seconds;
    // "konec jízdy …" for a transmitter ahead of the drive.
    QString Position;
    // "120 × 40 m, osa 35°"; "-" without an ellipse.
    QString Ellipse;
    QString Nearest;
    // "použito 35, vyřazeno 4".
    QString Bearings;
    // The quality in plain words; a centre of the strongest observations says
    // so, and a transmitter ahead of the drive gives its direction.
    QString Quality;
};

QString EstimateQualityText(TEstimateQuality quality);
// A compass bearing in whole degrees, 0..359.
int WholeDegrees(double bearing);
// Positions in the program's coordinate form (decimal or degrees-minutes-seconds).
TEstimateTexts DescribeEstimate(const TTransmitterEstimate& estimate, bool decimal);
// One line for the selected-device panel.
QString EstimateLine(const TTransmitterEstimate& estimate, bool decimal);
// The name of the estimate's point on the map and in KML: the device's, or
// for a transmitter ahead of the drive the device's and that the point is
// the drive's end, not the transmitter.
QString EstimatePointName(const TTransmitterEstimate& estimate, const QString& device);
// What the map shows of the estimate, for the window that put it there; an
// estimate without bearing lines says why only its point is shown.
QString EstimateMapText(const TTransmitterEstimate& estimate, const TEstimateShapes& shapes);
