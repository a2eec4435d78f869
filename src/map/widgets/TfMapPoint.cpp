/*
 * Builds the dialog that sets how points added to the map look: a TPointLookEditor started from
 * the stored style, with an instruction and a note above it and the cancel and add buttons below.
 * The buttons only reject or accept; the caller reads Style() after exec, and Style() asks the
 * editor for its current values.
 */
#include "TfMapPoint.h"

#include "core/Translation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// The picture and colour choosers are moved into the look editor; this dialog keeps no copy of
// them.
TfMapPoint::TfMapPoint(const TMapPointStyle& stored, QWidget* parent,
    TPointLookEditor::TPictureChooser choosePicture, TPointLookEditor::TColorChooser chooseColor)
    : QDialog(parent)
    , pnlVzhled(new TPointLookEditor(stored, this, std::move(choosePicture), std::move(chooseColor)))
    , btnZrusit(new QPushButton(TrText(QString::fromUtf8("Zrušit")), this))
    , btnPridat(new QPushButton(TrText(QString::fromUtf8("Přidat do mapy")), this))
{
    setObjectName(QStringLiteral("TfMapPoint"));
    setWindowTitle(TrText(QString::fromUtf8("Přidání bodů do mapy")));
    btnZrusit->setObjectName(QStringLiteral("btnZrusit"));
    btnPridat->setObjectName(QStringLiteral("btnPridat"));
    // As the default button, Zrušit is not the one pressed by Enter; Enter adds to the map.
    btnPridat->setDefault(true);
    auto* text = new QLabel(TrText(QString::fromUtf8("Zadej parametry a klikni na \"Přidat do mapy\".")), this);
    text->setObjectName(QStringLiteral("lblText"));
    auto* note = new QLabel(TrText(QString::fromUtf8("Pokud nezvolíš obrázek ze souboru, bude bod zobrazen jako\r\n"
                                                     "kružnice o definované velikosti a barvě.")),
        this);
    note->setObjectName(QStringLiteral("lblPoznamka"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZrusit);
    buttons->addWidget(btnPridat);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(note);
    layout->addWidget(pnlVzhled);
    layout->addLayout(buttons);
    connect(btnZrusit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnPridat, &QPushButton::clicked, this, &QDialog::accept);
}
