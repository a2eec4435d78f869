#pragma once

#include "map/widgets/TPointLookEditor.h"

#include <QDialog>

class QPushButton;

// "Přidání bodů do mapy": how points added to the map look.
class TfMapPoint : public QDialog
{
    Q_OBJECT

public:
    TfMapPoint(const TMapPointStyle& stored, QWidget* parent = nullptr,
        TPointLookEditor::TPictureChooser choosePicture = {}, TPointLookEditor::TColorChooser chooseColor = {});

    TMapPointStyle Style() const { return pnlVzhled->Style(); }

    TPointLookEditor* pnlVzhled;
    QPushButton* btnZrusit;
    QPushButton* btnPridat;
};
