#pragma once

#include "browse/RegistryRecords.h"

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Přidání / editace provozovatele": name, address and note; refuses only
// when all three are empty.
class TfProv : public QDialog
{
    Q_OBJECT

public:
    explicit TfProv(const TProvozovatel& Operator, QWidget* parent = nullptr);

    TProvozovatel Operator() const;

    QLineEdit* edtName;
    QLineEdit* edtAddress;
    QPlainTextEdit* memNote;
    QPushButton* btnUlozit;
    QPushButton* btnZrusit;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Save();

    TProvozovatel FOperator;
};
