#pragma once

#include "locate/TransmitterEstimate.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;

// "Odhad polohy vysílače": where the device most likely stands, its 95 %
// ellipse, the distance from the nearest observation, the bearings used and
// the quality in words; the check box widens it to all measurements.
class TEstimateBox : public QGroupBox
{
    Q_OBJECT

public:
    explicit TEstimateBox(QWidget* parent = nullptr);

    void ShowEstimate(const TTransmitterEstimate& estimate, bool decimal);
    bool AllMeasurements() const;

    QCheckBox* chkOdhadVsechnaMereni;
    QLabel* lblOdhadPozice;
    QLabel* lblOdhadElipsa;
    QLabel* lblOdhadVzdalenost;
    QLabel* lblOdhadAzimuty;
    QLabel* lblOdhadKvalita;

signals:
    void ScopeChanged();
};
