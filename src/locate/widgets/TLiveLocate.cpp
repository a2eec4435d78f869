/*
 * Shows a one-line estimate for the device row picked in the scan table, with a button that asks
 * for an antenna sweep for that row. TakeCycle feeds each finished scan cycle from the table into
 * the shared bearings and then redraws the line. ShowDevice switches which row is shown. Clear,
 * also run on every reset of the table's model, forgets all bearings and shows nothing. Refresh is
 * the one place that decides the label text and whether the button is enabled.
 */
#include "locate/widgets/TLiveLocate.h"

#include "locate/EstimateTexts.h"
#include "measurement/ScanDeviceList.h"
#include "settings/TNastaveni.h"

#include "core/Translation.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

TLiveLocate::TLiveLocate(const ScanDeviceList& table, const TNastaveni& settings, QWidget* labelParent)
    : QObject(labelParent)
    , FTable(table)
    , FSettings(settings)
    , FRow(new QWidget(labelParent))
    , lblVybranyOdhad(new QLabel(FRow))
    , btnRotatorSweep(new QPushButton(TrText(QStringLiteral("Otočit anténu dokola")), FRow))
{
    setObjectName(QStringLiteral("LiveLocate"));
    lblVybranyOdhad->setObjectName(QStringLiteral("lblVybranyOdhad"));
    lblVybranyOdhad->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btnRotatorSweep->setObjectName(QStringLiteral("btnRotatorSweep"));
    btnRotatorSweep->setToolTip(
        TrText(QStringLiteral("Otočí rotátor o 360° a najde směr, ve kterém je vybrané zařízení nejsilnější")));
    btnRotatorSweep->setEnabled(false);
    auto* layout = new QHBoxLayout(FRow);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblVybranyOdhad, 1);
    layout->addWidget(btnRotatorSweep);
    // The row is checked again at click time, so no request goes out for a row the table no longer
    // has.
    connect(btnRotatorSweep, &QPushButton::clicked, this, [this] {
        if (FShown >= 0 && FShown < FTable.Count())
            emit SweepRequested(FShown);
    });
    // A model reset empties the bearings and the shown row, so no estimate is kept for a row index
    // the reset may have reused.
    connect(&table.Model(), &QAbstractItemModel::modelReset, this, &TLiveLocate::Clear);
}

void TLiveLocate::TakeCycle()
{
    FBearings.TakeCycle(FTable);
    Refresh();
    // The signal comes after Refresh, so listeners that read Estimate get the estimate from this
    // cycle.
    emit CycleTaken();
}

void TLiveLocate::ShowDevice(int ArrayID)
{
    FShown = ArrayID;
    Refresh();
}

TTransmitterEstimate TLiveLocate::Estimate() const
{
    return FBearings.Estimate(FShown);
}

void TLiveLocate::Clear()
{
    FBearings.Clear();
    FShown = -1;
    Refresh();
}

void TLiveLocate::Refresh()
{
    // FShown of -1, or a row past the end of the table, blanks the line and disables the sweep
    // button.
    const bool shown = FShown >= 0 && FShown < FTable.Count();
    btnRotatorSweep->setEnabled(shown);
    if (!shown) {
        lblVybranyOdhad->clear();
        return;
    }
    lblVybranyOdhad->setText(EstimateLine(FBearings.Estimate(FShown), FSettings.ShowDecimalCoordinates));
}
