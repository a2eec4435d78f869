#pragma once

#include "map/IMapPointSource.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// "Přidání bodů do mapy": how points added to the map look, a picture file
// or a shaded dot of a size and colour, with a 76 x 76 preview.
class TfMapPoint : public QDialog
{
    Q_OBJECT

public:
    // The picture file chooser (a file dialog); empty = cancelled.
    using TPictureChooser = std::function<QString(QWidget*)>;
    using TColorChooser = std::function<QColor(QWidget*, const QColor&)>;

    // Starts from the stored look; a picture that does not exist is dropped.
    TfMapPoint(const TMapPointStyle& stored, QWidget* parent = nullptr, TPictureChooser choosePicture = {},
        TColorChooser chooseColor = {});

    // The chosen look: the picture only while its box is ticked.
    TMapPointStyle Style() const;

    QLabel* imgNahled;
    QCheckBox* chkObrazek;
    QSpinBox* speVelikost;
    QPushButton* btnBarva;
    QPushButton* btnZrusit;
    QPushButton* btnPridat;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PictureBoxToggled(bool ticked);
    // True when an existing file was chosen.
    bool ChoosePicture();
    void ChooseColor();
    void UpdateControls();

    TPictureChooser FChoosePicture;
    TColorChooser FChooseColor;
    QString FImagePath;
    QColor FColor;
    QLabel* lblVelikost;
    QLabel* lblBarva;
};

// The 76 x 76 preview of a point look on the dialog's background.
QImage PointPreview(const TMapPointStyle& style, const QColor& background);
