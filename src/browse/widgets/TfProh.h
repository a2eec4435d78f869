#pragma once

#include "browse/RegistryRecords.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// An offence of an operator: its device (read-only), date, message, kind
// (offered from the settings' list, any text allowed) and note. Texts longer
// than their columns cannot be typed.
class TfProh : public QDialog
{
    Q_OBJECT

public:
    // deviceText: "SSID | MAC | measurement", or empty for no device.
    TfProh(const TProhresek& Prohresek, const QString& operatorName, const QString& deviceText,
        const QString& ProhListStr, QWidget* parent = nullptr);

    TProhresek Prohresek() const;

    QLineEdit* edtZarizeni;
    QDateEdit* dtpDatum;
    QLineEdit* edtZprava;
    QComboBox* cbbProhresek;
    QPlainTextEdit* memNote;
    QPushButton* btnUlozit;
    QPushButton* btnZrusit;

private:
    TProhresek FProhresek;
};
