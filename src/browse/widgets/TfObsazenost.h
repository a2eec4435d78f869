#pragma once

#include "map/OccupancyGrid.h"

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;
class QSpinBox;

// What "Obsazenost pásma" counts: a frequency range, a date range and the
// measure the cells are coloured by.
struct TOccupancyChoice
{
    int FreqFrom = 5150;
    int FreqTo = 5850;
    QDate From;
    QDate To;
    TOccupancyMeasure Measure = TOccupancyMeasure::StrongestLevel;
};

// "Obsazenost pásma": the dialog of the band occupancy grid; starts from the
// last choice and gives the new one on "Zobrazit".
class TfObsazenost : public QDialog
{
    Q_OBJECT

public:
    TfObsazenost(const TOccupancyChoice& choice, QWidget* parent = nullptr);

    TOccupancyChoice Choice() const;

    QSpinBox* spnFreqOd;
    QSpinBox* spnFreqDo;
    QDateEdit* dtpOd;
    QDateEdit* dtpDo;
    QComboBox* cbbMira;
    QPushButton* btnZobrazit;
    QPushButton* btnZrusit;
};
