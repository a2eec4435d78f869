/*
 * A row of a hemisphere combo box and a number edit, where any change in either one raises
 * Changed. Signed parses the number and lets the selected letter set its sign. SetLettered and
 * Lettered convert between the widget and a single text such as "N49.5".
 */
#include "TCoordinateField.h"

#include "core/Coordinates.h"
#include "core/Geodesy.h"
#include "map/MapObjectFile.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>

TCoordinateField::TCoordinateField(bool latitude, const QString& name, QWidget* parent)
    : QWidget(parent)
    , cbbPismeno(new QComboBox(this))
    , edtCislo(new QLineEdit(this))
{
    // Object names follow the given name, as pnl, cbb and edt plus the name.
    setObjectName(QStringLiteral("pnl") + name);
    cbbPismeno->setObjectName(QStringLiteral("cbb") + name);
    edtCislo->setObjectName(QStringLiteral("edt") + name);
    cbbPismeno->addItems(latitude ? QStringList { QStringLiteral("N"), QStringLiteral("S") }
                                  : QStringList { QStringLiteral("W"), QStringLiteral("E") });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(cbbPismeno);
    layout->addWidget(edtCislo, 1);
    connect(cbbPismeno, &QComboBox::currentIndexChanged, this, &TCoordinateField::Changed);
    connect(edtCislo, &QLineEdit::textChanged, this, &TCoordinateField::Changed);
}

double TCoordinateField::Signed() const
{
    // kGeodesyFailure is passed as the fallback, so the comparison below catches text that does
    // not parse.
    const double magnitude = ParseDecimalText(edtCislo->text(), kGeodesyFailure);
    if (magnitude == kGeodesyFailure)
        return kGeodesyFailure;
    return ApplyHemisphereSign(cbbPismeno->currentText(), magnitude);
}

void TCoordinateField::SetLettered(const QString& lettered)
{
    const QString text = lettered.trimmed();
    // For example, "s12,5" selects S and leaves "12,5" for the field. "12,5" has no letter, so the
    // index is -1 and no letter is selected.
    const int index = text.isEmpty() ? -1 : cbbPismeno->findText(text.left(1).toUpper());
    cbbPismeno->setCurrentIndex(index);
    edtCislo->setText(index >= 0 ? text.mid(1) : text);
}

QString TCoordinateField::Lettered() const
{
    // With S selected and " 12,5 " typed, this gives "S12.5"; with no letter selected, the text
    // starts with the number.
    return cbbPismeno->currentText() + edtCislo->text().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
}
