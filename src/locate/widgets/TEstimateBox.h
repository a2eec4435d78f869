#pragma once

#include "locate/TransmitterEstimate.h"

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QPushButton;

// "Odhad polohy vysílače": where the device most likely stands, its 95 %
// ellipse, the distance from the nearest observation, the bearings used and
// the quality in words; the check box widens it to all measurements, the
// button asks for it on the map.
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
    QPushButton* btnOdhadNaMapu;
    // What the map was given, once it was.
    QLabel* lblOdhadNaMape;

signals:
    void ScopeChanged();
    void ShowOnMapRequested();
};
