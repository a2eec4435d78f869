#pragma once

#include <QWidget>

class QComboBox;
class QLineEdit;

// A coordinate typed as a hemisphere letter (N/S or W/E) and a number, with
// "," or "." as the decimal separator.
class TCoordinateField : public QWidget
{
    Q_OBJECT

public:
    // latitude: N and S, else W and E. name: "Sirka" gives cbbSirka, edtSirka.
    TCoordinateField(bool latitude, const QString& name, QWidget* parent);

    // Signed degrees; -999999 when the number does not convert.
    double Signed() const;
    // A lettered text: the first character, upper-cased, selects the letter
    // when it is one and the rest goes into the field; otherwise no letter
    // and the whole text in the field.
    void SetLettered(const QString& lettered);
    // The letter followed by the trimmed number, "," as ".".
    QString Lettered() const;

    QComboBox* cbbPismeno;
    QLineEdit* edtCislo;

signals:
    void Changed();
};
