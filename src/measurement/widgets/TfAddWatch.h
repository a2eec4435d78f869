#pragma once

#include "measurement/WatchDialogTexts.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Přidání / editace hledaného zařízení": the fields of one watched device.
// In add mode the MAC box takes several lines and the catch fields, level
// and note are disabled. "Uložit" refuses when MAC, SSID and radio name are
// all empty.
class TfAddWatch : public QDialog
{
    Q_OBJECT

public:
    explicit TfAddWatch(QWidget* parent = nullptr);

    void SetForAdd();
    void SetForEdit(const TWatchDialogTexts& texts);
    // What the user entered; in add mode a single MAC line carries the point
    // coordinates along.
    TWatchDialogTexts Texts() const;

private:
    void Save();

    bool FAdding = true;
    QPlainTextEdit* edtMac;
    QLineEdit* edtSsid;
    QLineEdit* edtRadioName;
    QLineEdit* edtFreq;
    QLineEdit* edtSouradnice;
    QLineEdit* edtCasZachyceni;
    QLineEdit* edtSouradniceZachyceni;
    QLineEdit* edtLevel;
    QLineEdit* edtPoznamka;
    QPushButton* btnUlozit;
};
