#pragma once

#include "browse/BrowseRecords.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// "Přidání / editace zařízení": a device entered by hand, or the editable
// values of a stored one. "Uložit" accepts only values that pass the checks
// of CheckDeviceForm.
class TfDevice : public QDialog
{
    Q_OBJECT

public:
    TfDevice(const TZarizeni& TmpZar, const QString& radioName, QWidget* parent = nullptr);

    // The accepted values.
    TZarizeni Device() const { return FDevice; }
    QString RadioName() const { return FDevice.RadioName; }

    QLineEdit* edtMac;
    QLineEdit* edtSSID;
    QLineEdit* edtRadioname;
    QLineEdit* edtFreq;
    QLineEdit* edtLevel;
    QLineEdit* edtAzimut;
    QLineEdit* edtLat;
    QLineEdit* edtLong;
    QComboBox* cbbLatChar;
    QComboBox* cbbLongChar;
    QPushButton* btnUlozit;
    QPushButton* btnZrusit;

private:
    void Save();

    TZarizeni FDevice;
};
