/*
 * Dialog for one favourite point: the look editor, latitude and longitude fields, a name, a
 * description and a show box. The caller fills it through the setters, runs it and reads the
 * getters after acceptance; Style() comes straight from the look editor. UpdateSaveButton runs on
 * each change of the name or of either coordinate field, and once at the end of construction. It
 * keeps Uložit enabled only while the trimmed name is non-empty and both signed values pass
 * IsValidLatDec and IsValidLonDec.
 */
#include "TfPOIAdd.h"

#include "BoldLabel.h"
#include "TCoordinateField.h"
#include "core/Translation.h"
#include "core/Geodesy.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfPOIAdd::TfPOIAdd(const TMapPointStyle& look, QWidget* parent, TPointLookEditor::TPictureChooser choosePicture,
    TPointLookEditor::TColorChooser chooseColor)
    : QDialog(parent)
    , pnlVzhled(new TPointLookEditor(look, this, std::move(choosePicture), std::move(chooseColor)))
    , pnlSirka(new TCoordinateField(true, QStringLiteral("Sirka"), this))
    , pnlDelka(new TCoordinateField(false, QStringLiteral("Delka"), this))
    , edtNazev(new QLineEdit(this))
    , edtPopis(new QLineEdit(this))
    , chkZobrazovat(new QCheckBox(TrText(QString::fromUtf8("zobrazovat bod")), this))
    , btnZrusit(new QPushButton(TrText(QString::fromUtf8("Zrušit")), this))
    , btnUlozit(new QPushButton(TrText(QString::fromUtf8("Uložit")), this))
{
    setObjectName(QStringLiteral("TfPOIAdd"));
    setWindowTitle(TrText(QString::fromUtf8("Úprava bodu")));
    edtNazev->setObjectName(QStringLiteral("edtNazev"));
    edtPopis->setObjectName(QStringLiteral("edtPopis"));
    chkZobrazovat->setObjectName(QStringLiteral("chkZobrazovat"));
    btnZrusit->setObjectName(QStringLiteral("btnZrusit"));
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    // A new point starts shown; SetZobrazovat overrides this when an existing point is edited.
    chkZobrazovat->setChecked(true);
    btnUlozit->setDefault(true);

    auto* note = new QLabel(TrText(QString::fromUtf8("Pokud nezvolíš obrázek ze souboru, bude bod zobrazen jako\r\n"
                                                     "kružnice o definované velikosti a barvě.")),
        this);
    note->setObjectName(QStringLiteral("lblPoznamka"));
    auto* form = new QFormLayout;
    // The bold labels mark exactly the fields Uložit waits for; Popis is optional and so gets a
    // plain label.
    form->addRow(BoldLabel(TrText(QString::fromUtf8("Šířka")), this), pnlSirka);
    form->addRow(BoldLabel(TrText(QString::fromUtf8("Délka")), this), pnlDelka);
    form->addRow(BoldLabel(TrText(QString::fromUtf8("Název")), this), edtNazev);
    form->addRow(TrText(QString::fromUtf8("Popis")), edtPopis);
    form->addRow(QString(), chkZobrazovat);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZrusit);
    buttons->addWidget(btnUlozit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note);
    layout->addWidget(pnlVzhled);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(edtNazev, &QLineEdit::textChanged, this, &TfPOIAdd::UpdateSaveButton);
    for (TCoordinateField* field : { pnlSirka, pnlDelka })
        connect(field, &TCoordinateField::Changed, this, &TfPOIAdd::UpdateSaveButton);
    connect(btnZrusit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnUlozit, &QPushButton::clicked, this, &QDialog::accept);
    // This first run disables Uložit while the name is still empty.
    UpdateSaveButton();
}

void TfPOIAdd::UpdateSaveButton()
{
    // A name of spaces only counts as empty, so "  " keeps Uložit disabled.
    btnUlozit->setEnabled(!edtNazev->text().trimmed().isEmpty() && IsValidLatDec(pnlSirka->Signed())
        && IsValidLonDec(pnlDelka->Signed()));
}

void TfPOIAdd::SetLatitudeText(const QString& lettered)
{
    pnlSirka->SetLettered(lettered);
}

void TfPOIAdd::SetLongitudeText(const QString& lettered)
{
    pnlDelka->SetLettered(lettered);
}

void TfPOIAdd::SetNazev(const QString& name)
{
    edtNazev->setText(name);
}

void TfPOIAdd::SetPopis(const QString& description)
{
    edtPopis->setText(description);
}

void TfPOIAdd::SetZobrazovat(bool shown)
{
    chkZobrazovat->setChecked(shown);
}

QString TfPOIAdd::LatitudeText() const
{
    return pnlSirka->Lettered();
}

QString TfPOIAdd::LongitudeText() const
{
    return pnlDelka->Lettered();
}

QString TfPOIAdd::Nazev() const
{
    // Trimmed the same way as in the check, so after acceptance the name is never empty.
    return edtNazev->text().trimmed();
}

QString TfPOIAdd::Popis() const
{
    // Popis is trimmed as well, but it may be empty.
    return edtPopis->text().trimmed();
}

bool TfPOIAdd::Zobrazovat() const
{
    return chkZobrazovat->isChecked();
}
