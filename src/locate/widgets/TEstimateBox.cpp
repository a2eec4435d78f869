/*
 * A group box that shows one transmitter estimate as a form of selectable labels, with a scope
 * check box and a map button. ShowEstimate fills the five text rows from DescribeEstimate and
 * enables the button only when the estimate has a kind other than None. Toggling the check box
 * emits ScopeChanged, and AllMeasurements reads its state. Clicking the button emits
 * ShowOnMapRequested.
 */
#include "locate/widgets/TEstimateBox.h"

#include "core/Translation.h"
#include "core/widgets/SelectableLabel.h"
#include "locate/EstimateTexts.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

// Every widget is created with this box as its Qt parent, so the box owns and deletes them.
TEstimateBox::TEstimateBox(QWidget* parent)
    : QGroupBox(parent)
    , chkOdhadVsechnaMereni(new QCheckBox(this))
    , lblOdhadPozice(NewSelectableLabel(this, "lblOdhadPozice"))
    , lblOdhadElipsa(NewSelectableLabel(this, "lblOdhadElipsa"))
    , lblOdhadVzdalenost(NewSelectableLabel(this, "lblOdhadVzdalenost"))
    , lblOdhadAzimuty(NewSelectableLabel(this, "lblOdhadAzimuty"))
    , lblOdhadKvalita(NewSelectableLabel(this, "lblOdhadKvalita"))
    , btnOdhadNaMapu(new QPushButton(this))
    , lblOdhadNaMape(NewSelectableLabel(this, "lblOdhadNaMape"))
{
    setObjectName(QStringLiteral("grpOdhadPolohy"));
    setTitle(TrText(QStringLiteral("Odhad polohy vysílače")));
    chkOdhadVsechnaMereni->setObjectName(QStringLiteral("chkOdhadVsechnaMereni"));
    chkOdhadVsechnaMereni->setText(TrText(QStringLiteral("Ze všech měření")));
    auto* form = new QFormLayout(this);
    form->addRow(chkOdhadVsechnaMereni);
    form->addRow(TrText(QStringLiteral("Poloha:")), lblOdhadPozice);
    form->addRow(TrText(QStringLiteral("Elipsa 95 %:")), lblOdhadElipsa);
    form->addRow(TrText(QStringLiteral("Od nejbližšího měření:")), lblOdhadVzdalenost);
    form->addRow(TrText(QStringLiteral("Azimuty:")), lblOdhadAzimuty);
    form->addRow(TrText(QStringLiteral("Kvalita:")), lblOdhadKvalita);
    btnOdhadNaMapu->setObjectName(QStringLiteral("btnOdhadNaMapu"));
    btnOdhadNaMapu->setText(TrText(QStringLiteral("Zobraz odhad na mapě")));
    // The button is not the auto default, so Enter does not press it, and it stays disabled until
    // ShowEstimate receives an estimate of some kind.
    btnOdhadNaMapu->setAutoDefault(false);
    btnOdhadNaMapu->setEnabled(false);
    form->addRow(btnOdhadNaMapu, lblOdhadNaMape);
    connect(chkOdhadVsechnaMereni, &QCheckBox::toggled, this, &TEstimateBox::ScopeChanged);
    connect(btnOdhadNaMapu, &QPushButton::clicked, this, &TEstimateBox::ShowOnMapRequested);
}

void TEstimateBox::ShowEstimate(const TTransmitterEstimate& estimate, bool decimal)
{
    const TEstimateTexts texts = DescribeEstimate(estimate, decimal);
    lblOdhadPozice->setText(texts.Position);
    lblOdhadElipsa->setText(texts.Ellipse);
    lblOdhadVzdalenost->setText(texts.Nearest);
    lblOdhadAzimuty->setText(texts.Bearings);
    lblOdhadKvalita->setText(texts.Quality);
    btnOdhadNaMapu->setEnabled(estimate.Kind != TEstimateKind::None);
    // A new estimate clears the map label, since its text described what the map was given for the
    // previous estimate.
    lblOdhadNaMape->clear();
}

bool TEstimateBox::AllMeasurements() const
{
    return chkOdhadVsechnaMereni->isChecked();
}
