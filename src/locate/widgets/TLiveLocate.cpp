#include "locate/widgets/TLiveLocate.h"

#include "locate/EstimateTexts.h"
#include "measurement/ScanDeviceList.h"
#include "settings/TNastaveni.h"

#include <QLabel>

TLiveLocate::TLiveLocate(const ScanDeviceList& table, const TNastaveni& settings, QWidget* labelParent)
    : QObject(labelParent)
    , FTable(table)
    , FSettings(settings)
    , lblVybranyOdhad(new QLabel(labelParent))
{
    setObjectName(QStringLiteral("LiveLocate"));
    lblVybranyOdhad->setObjectName(QStringLiteral("lblVybranyOdhad"));
    lblVybranyOdhad->setTextInteractionFlags(Qt::TextSelectableByMouse);
    connect(&table.Model(), &QAbstractItemModel::modelReset, this, &TLiveLocate::Clear);
}

void TLiveLocate::TakeCycle()
{
    FBearings.TakeCycle(FTable);
    Refresh();
}

void TLiveLocate::ShowDevice(int ArrayID)
{
    FShown = ArrayID;
    Refresh();
}

void TLiveLocate::Clear()
{
    FBearings.Clear();
    FShown = -1;
    lblVybranyOdhad->clear();
}

void TLiveLocate::Refresh()
{
    if (FShown < 0 || FShown >= FTable.Count()) {
        lblVybranyOdhad->clear();
        return;
    }
    lblVybranyOdhad->setText(EstimateLine(FBearings.Estimate(FShown), FSettings.ShowDecimalCoordinates));
}
