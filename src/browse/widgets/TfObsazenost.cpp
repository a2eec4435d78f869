/*
 * Builds the band occupancy dialog from a previous TOccupancyChoice and, through Choice, reads a
 * new one back from its fields. Two local helpers make the frequency and date fields. The order of
 * the measure combo's items is the mapping between index and TOccupancyMeasure, used both when
 * filling the combo and when reading it.
 */
#include "browse/widgets/TfObsazenost.h"

#include "core/Translation.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpinBox>

namespace {

QSpinBox* NewFrequency(QWidget* parent, const char* name, int value)
{
    auto* field = new QSpinBox(parent);
    field->setObjectName(QString::fromLatin1(name));
    // Frequencies from 0 to 999999 MHz; the spin box clamps values outside that range, and the
    // defaults 5150 and 5850 fit inside it.
    field->setRange(0, 999999);
    field->setSuffix(QStringLiteral(" MHz"));
    field->setValue(value);
    return field;
}

QDateEdit* NewDate(QWidget* parent, const char* name, const QDate& value)
{
    auto* field = new QDateEdit(value, parent);
    field->setObjectName(QString::fromLatin1(name));
    // Dates are picked from a calendar popup.
    field->setCalendarPopup(true);
    return field;
}

} // namespace

TfObsazenost::TfObsazenost(const TOccupancyChoice& choice, QWidget* parent)
    : QDialog(parent)
    , spnFreqOd(NewFrequency(this, "spnFreqOd", choice.FreqFrom))
    , spnFreqDo(NewFrequency(this, "spnFreqDo", choice.FreqTo))
    , dtpOd(NewDate(this, "dtpOd", choice.From))
    , dtpDo(NewDate(this, "dtpDo", choice.To))
    , cbbMira(new QComboBox(this))
    , btnZobrazit(new QPushButton(TrText(QStringLiteral("Zobrazit")), this))
    , btnZrusit(new QPushButton(TrText(QStringLiteral("Zrušit")), this))
{
    setObjectName(QStringLiteral("fObsazenost"));
    setWindowTitle(TrText(QString::fromUtf8("Obsazenost pásma")));
    cbbMira->setObjectName(QStringLiteral("cbbMira"));
    cbbMira->addItem(TrText(QString::fromUtf8("nejsilnější úroveň")));
    cbbMira->addItem(TrText(QString::fromUtf8("počet zařízení")));
    // Index 1 is the device count and any other index the strongest level; Choice reads the index
    // back the same way, so the item order above must stay.
    cbbMira->setCurrentIndex(choice.Measure == TOccupancyMeasure::DeviceCount ? 1 : 0);
    btnZobrazit->setObjectName(QStringLiteral("btnZobrazit"));
    btnZrusit->setObjectName(QStringLiteral("btnZrusit"));
    // As the default button, it is pressed by Enter in the dialog.
    btnZobrazit->setDefault(true);

    auto* frequencies = new QHBoxLayout;
    frequencies->addWidget(spnFreqOd);
    frequencies->addWidget(spnFreqDo);
    auto* dates = new QHBoxLayout;
    dates->addWidget(dtpOd);
    dates->addWidget(dtpDo);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnZobrazit);
    buttons->addWidget(btnZrusit);
    auto* form = new QFormLayout(this);
    form->addRow(TrText(QString::fromUtf8("Frekvence od – do:")), frequencies);
    form->addRow(TrText(QString::fromUtf8("Datum od – do:")), dates);
    form->addRow(TrText(QString::fromUtf8("Barva podle:")), cbbMira);
    form->addRow(buttons);
    connect(btnZobrazit, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnZrusit, &QPushButton::clicked, this, &QDialog::reject);
}

// Ranges typed the wrong way round count from their lower end.
TOccupancyChoice TfObsazenost::Choice() const
{
    TOccupancyChoice choice;
    // E.g. 5850 in the first field and 5150 in the second give FreqFrom 5150 and FreqTo 5850; the
    // dates are sorted the same way.
    choice.FreqFrom = std::min(spnFreqOd->value(), spnFreqDo->value());
    choice.FreqTo = std::max(spnFreqOd->value(), spnFreqDo->value());
    choice.From = std::min(dtpOd->date(), dtpDo->date());
    choice.To = std::max(dtpOd->date(), dtpDo->date());
    choice.Measure
        = cbbMira->currentIndex() == 1 ? TOccupancyMeasure::DeviceCount : TOccupancyMeasure::StrongestLevel;
    return choice;
}
