#pragma once

#include "browse/BrowseRecords.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TMeasurementBrowser;

// "Přidání / editace měření": the name of a new measurement, or the new name
// of one (FUpdate). Refuses an empty name and a name this computer already
// gave a measurement today.
class TfMeas : public QDialog
{
    Q_OBJECT

public:
    TfMeas(TMeasurementBrowser& browser, const TMereni& TmpMer, bool Update, QWidget* parent = nullptr);

    // The name as typed (not trimmed).
    QString Name() const;

    QLineEdit* edtName;
    QPushButton* btnUlozit;
    QPushButton* btnZrusit;

private:
    void Save();

    TMeasurementBrowser& FBrowser;
    bool FUpdate;
    QString FOldMeasName;
};
