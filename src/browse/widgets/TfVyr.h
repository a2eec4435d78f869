#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// "Přidání / editace výrobce": one MAC prefix with the name, or many lines
// "prefix;name" in the MAC field. Refuses only when both fields are empty.
class TfVyr : public QDialog
{
    Q_OBJECT

public:
    TfVyr(const QString& mac, const QString& name, QWidget* parent = nullptr);

    QString Mac() const;
    QString Name() const;

    QPlainTextEdit* memMac;
    QLineEdit* edtNazev;
    QPushButton* btnUlozit;
    QPushButton* btnZrusit;

private:
    void Save();
};
