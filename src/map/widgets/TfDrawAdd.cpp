/*
 * A dialog for a map object given by a start position, azimuth, colour, name and description, with
 * an option to show it on the map. Picking a listed point fills the position and, until the user
 * types a name and never while editing, suggests a name from the point and azimuth. Save is
 * enabled only while the name, latitude, longitude and azimuth all pass their checks. The getters
 * return trimmed texts for the caller to read once the dialog is closed.
 */
#include "TfDrawAdd.h"

#include "BoldLabel.h"
#include "TCoordinateField.h"

#include "core/Coordinates.h"
#include "core/Translation.h"
#include "core/ValueText.h"
#include "core/Geodesy.h"
#include "map/MapObjectFile.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

QLineEdit* Field(const QString& name, QWidget* parent)
{
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    return field;
}


} // namespace

TfDrawAdd::TfDrawAdd(const QList<TNamedPosition>& points, bool editing, QWidget* parent, TColorChooser chooseColor)
    : QDialog(parent)
    , cbbZBodu(new QComboBox(this))
    , edtAzimut(Field(QStringLiteral("edtAzimut"), this))
    , pnlSirka(new TCoordinateField(true, QStringLiteral("Sirka"), this))
    , pnlDelka(new TCoordinateField(false, QStringLiteral("Delka"), this))
    , btnBarva(new QPushButton(this))
    , edtNazev(Field(QStringLiteral("edtNazev"), this))
    , edtPopis(Field(QStringLiteral("edtPopis"), this))
    , chkZobrazit(new QCheckBox(TrText(QString::fromUtf8("zobrazit v mapě")), this))
    , btnZrusit(new QPushButton(TrText(QString::fromUtf8("Zrušit")), this))
    , btnUlozit(new QPushButton(TrText(QString::fromUtf8("Uložit")), this))
    , FPoints(points)
    , FEditing(editing)
    , FChooseColor(chooseColor ? std::move(chooseColor)
                               : [](QWidget* owner, const QColor& current) { return QColorDialog::getColor(current, owner); })
{
    setObjectName(QStringLiteral("TfDrawAdd"));
    setWindowTitle(TrText(QString::fromUtf8("Kreslení do mapy")));
    cbbZBodu->setObjectName(QStringLiteral("cbbZBodu"));
    btnBarva->setObjectName(QStringLiteral("btnBarva"));
    chkZobrazit->setObjectName(QStringLiteral("chkZobrazit"));
    btnZrusit->setObjectName(QStringLiteral("btnZrusit"));
    btnUlozit->setObjectName(QStringLiteral("btnUlozit"));
    edtAzimut->setToolTip(TrText(QString::fromUtf8("Azimut ve stupních")));
    chkZobrazit->setChecked(true);
    btnUlozit->setDefault(true);
    for (const TNamedPosition& point : FPoints)
        cbbZBodu->addItem(point.Name);
    // No point is chosen at first, and the index signal is connected only below, so construction
    // fills in no position.
    cbbZBodu->setCurrentIndex(-1);

    auto* form = new QFormLayout;
    form->addRow(TrText(QString::fromUtf8("Z bodu")), cbbZBodu);
    form->addRow(TrText(QString::fromUtf8("Azimut")), edtAzimut);
    form->addRow(BoldLabel(TrText(QString::fromUtf8("Šířka")), this), pnlSirka);
    form->addRow(BoldLabel(TrText(QString::fromUtf8("Délka")), this), pnlDelka);
    form->addRow(TrText(QString::fromUtf8("Barva")), btnBarva);
    form->addRow(BoldLabel(TrText(QString::fromUtf8("Název")), this), edtNazev);
    form->addRow(TrText(QString::fromUtf8("Popis")), edtPopis);
    form->addRow(QString(), chkZobrazit);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnZrusit);
    buttons->addWidget(btnUlozit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    connect(cbbZBodu, &QComboBox::currentIndexChanged, this, &TfDrawAdd::PointChosen);
    connect(edtAzimut, &QLineEdit::textChanged, this, [this] {
        SuggestName();
        UpdateSaveButton();
    });
    // textEdited fires only for the user's typing and not for setText, so suggested names never
    // stop the suggestions.
    connect(edtNazev, &QLineEdit::textEdited, this, [this] { FNameTyped = true; });
    connect(edtNazev, &QLineEdit::textChanged, this, &TfDrawAdd::UpdateSaveButton);
    for (TCoordinateField* field : { pnlSirka, pnlDelka })
        connect(field, &TCoordinateField::Changed, this, &TfDrawAdd::UpdateSaveButton);
    connect(btnBarva, &QPushButton::clicked, this, &TfDrawAdd::ChooseColor);
    connect(btnZrusit, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnUlozit, &QPushButton::clicked, this, &QDialog::accept);
    // Starts red; the final UpdateSaveButton leaves Save disabled because the name is still empty.
    SetColorHex(QStringLiteral("FF0000"));
    UpdateSaveButton();
}

void TfDrawAdd::PointChosen(int index)
{
    // Index -1 (no point) or an index past FPoints leaves the position as it is, but a name is
    // still suggested.
    if (index >= 0 && index < FPoints.size())
        SetPosition(FPoints[index].LatDec, FPoints[index].LonDec);
    SuggestName();
}

void TfDrawAdd::SuggestName()
{
    if (FNameTyped || FEditing)
        return;
    const QString azimuth = edtAzimut->text().trimmed();
    // Example: no point and azimuth 45 give "  - 45", which is trimmed to "- 45"; with a point and
    // no azimuth, only the point name remains.
    const QString name = QStringLiteral("%1 %2").arg(
        cbbZBodu->currentText(), azimuth.isEmpty() ? QString() : QStringLiteral(" - ") + azimuth);
    edtNazev->setText(name.trimmed());
}

void TfDrawAdd::UpdateSaveButton()
{
    // Unreadable azimuth text becomes kGeodesyFailure here for IsValidAngle to judge, while
    // Azimuth() reads the same text as 0.
    const double azimuth = ParseDecimalText(edtAzimut->text(), kGeodesyFailure);
    btnUlozit->setEnabled(!edtNazev->text().trimmed().isEmpty()
        && IsValidLatDec(pnlSirka->Signed()) && IsValidLonDec(pnlDelka->Signed())
        && IsValidAngle(azimuth));
}

void TfDrawAdd::ChooseColor()
{
    const QColor chosen = FChooseColor(this, FColor);
    // A cancelled dialog returns an invalid colour and the old one stays; a chosen one goes
    // through hex text, as every colour set in this dialog does.
    if (chosen.isValid())
        SetColorHex(ColorToHexText(chosen));
}

void TfDrawAdd::SetPointName(const QString& name)
{
    // Compares the trimmed item text with the name as given and takes the first match; with no
    // match nothing changes.
    for (int index = 0; index < cbbZBodu->count(); ++index)
        if (cbbZBodu->itemText(index).trimmed() == name) {
            cbbZBodu->setCurrentIndex(index);
            // Called directly because setCurrentIndex emits no signal when the index is already
            // current.
            PointChosen(index);
            return;
        }
}

void TfDrawAdd::SetLatitudeText(const QString& lettered)
{
    pnlSirka->SetLettered(lettered);
}

void TfDrawAdd::SetLongitudeText(const QString& lettered)
{
    pnlDelka->SetLettered(lettered);
}

void TfDrawAdd::SetPosition(double latDec, double lonDec)
{
    // The point's decimal degrees are turned into lettered text for the coordinate fields.
    SetLatitudeText(LatitudeToText(latDec));
    SetLongitudeText(LongitudeToText(lonDec));
}

void TfDrawAdd::SetAzimuthText(const QString& text)
{
    edtAzimut->setText(text);
}

void TfDrawAdd::SetColorHex(const QString& hex)
{
    // Unreadable hex falls back to red.
    FColor = HexTextToColor(hex, QColor(255, 0, 0));
    btnBarva->setStyleSheet(QStringLiteral("background-color: %1").arg(FColor.name()));
}

void TfDrawAdd::SetNazev(const QString& name)
{
    edtNazev->setText(name);
}

void TfDrawAdd::SetPopis(const QString& description)
{
    edtPopis->setText(description);
}

void TfDrawAdd::SetZobrazit(bool shown)
{
    chkZobrazit->setChecked(shown);
}

QString TfDrawAdd::AzimuthText() const
{
    // A decimal comma becomes a dot, so "12,5" gives "12.5".
    return edtAzimut->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
}

double TfDrawAdd::Azimuth() const
{
    return ParseDecimalText(edtAzimut->text(), 0);
}

QString TfDrawAdd::PointName() const
{
    return cbbZBodu->currentIndex() >= 0 ? cbbZBodu->currentText() : QString();
}

QString TfDrawAdd::LatitudeText() const
{
    return pnlSirka->Lettered();
}

QString TfDrawAdd::LongitudeText() const
{
    return pnlDelka->Lettered();
}

QString TfDrawAdd::ColorHex() const
{
    return ColorToHexText(FColor);
}

QString TfDrawAdd::Nazev() const
{
    return edtNazev->text().trimmed();
}

QString TfDrawAdd::Popis() const
{
    return edtPopis->text().trimmed();
}

bool TfDrawAdd::Zobrazit() const
{
    return chkZobrazit->isChecked();
}
