#pragma once

#include "map/widgets/TPointLookEditor.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TCoordinateField;

// "Úprava bodu": one favourite point, its look, position, name and
// description. "Uložit" waits for a name and a valid position.
class TfPOIAdd : public QDialog
{
    Q_OBJECT

public:
    TfPOIAdd(const TMapPointStyle& look, QWidget* parent = nullptr,
        TPointLookEditor::TPictureChooser choosePicture = {}, TPointLookEditor::TColorChooser chooseColor = {});

    void SetLatitudeText(const QString& lettered);
    void SetLongitudeText(const QString& lettered);
    void SetNazev(const QString& name);
    void SetPopis(const QString& description);
    void SetZobrazovat(bool shown);

    TMapPointStyle Style() const { return pnlVzhled->Style(); }
    // Letter and number, "." as separator.
    QString LatitudeText() const;
    QString LongitudeText() const;
    QString Nazev() const;
    QString Popis() const;
    bool Zobrazovat() const;

    TPointLookEditor* pnlVzhled;
    TCoordinateField* pnlSirka;
    TCoordinateField* pnlDelka;
    QLineEdit* edtNazev;
    QLineEdit* edtPopis;
    QCheckBox* chkZobrazovat;
    QPushButton* btnZrusit;
    QPushButton* btnUlozit;

private:
    void UpdateSaveButton();
};
