#pragma once

#include "map/IMapPointSource.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

// How a point looks: a picture file or a shaded dot of a size and colour,
// with a 76 x 76 preview. Ticking the picture box opens the picture chooser
// (cancelling unticks it), so does a click on the preview while it is
// ticked; size and colour are enabled only for a dot. An unticked box
// forgets its picture: a dot keeps no picture path.
class TPointLookEditor : public QWidget
{
    Q_OBJECT

public:
    // The picture file chooser (a file dialog); empty = cancelled.
    using TPictureChooser = std::function<QString(QWidget*)>;
    using TColorChooser = std::function<QColor(QWidget*, const QColor&)>;

    // Starts from the look; a picture that does not exist is dropped.
    TPointLookEditor(const TMapPointStyle& look, QWidget* parent, TPictureChooser choosePicture = {},
        TColorChooser chooseColor = {});

    // The picture only while its box is ticked.
    TMapPointStyle Style() const;

    QLabel* imgNahled;
    QCheckBox* chkObrazek;
    QLabel* lblVelikost;
    QSpinBox* speVelikost;
    QLabel* lblBarva;
    QPushButton* btnBarva;

signals:
    void Changed();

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
};

// The 76 x 76 preview of a point look on the background: the picture, or a
// dot of the size in pixels whose shading reaches the full colour at size + 2.
QImage PointPreview(const TMapPointStyle& style, const QColor& background);
