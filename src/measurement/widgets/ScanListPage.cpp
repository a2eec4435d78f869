/*
 * Builds the live-scan page: the selected-device panel sits above the scan list view, and both are
 * fed from the same ScanDeviceList. When the user focuses a row, the panel shows that entry with
 * MaxValue true. After each merge, the focused entry is shown again with MaxValue false.
 */
#include "ScanListPage.h"

#include "ScanListView.h"
#include "VybranyPanel.h"
#include "core/widgets/ColumnWidths.h"
#include "measurement/ScanDeviceList.h"
#include "measurement/ScanListModel.h"
#include "settings/TNastaveni.h"

#include <QVBoxLayout>

ScanListPage::ScanListPage(ScanDeviceList& table, TNastaveni& settings, QWidget* parent)
    : QWidget(parent)
    , FPanel(new VybranyPanel(table, settings, this))
    , FList(new ScanListView(this))
{
    FList->SetScanListModel(&table.Model());
    RestoreOrFitColumnWidths(
        FList, settings.GridScanListColumnsSize, { { ScanListModel::colMac, kWholeMacSample } });
    connect(FList, &ScanListView::DeviceFocused, FPanel,
            [this](int ArrayID) { FPanel->ZobrazInformaceOZarizeni(ArrayID, true); });
    // A merge may change the focused entry's values. A result of -1 means no row is focused, and
    // the panel is then left as it is.
    connect(&table, &ScanDeviceList::DeviceMerged, FPanel, [this] {
        const int focused = FList->FocusedArrayId();
        if (focused >= 0)
            FPanel->ZobrazInformaceOZarizeni(focused, false);
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(FPanel);
    // The list takes all the spare height.
    layout->addWidget(FList, 1);
}

VybranyPanel* ScanListPage::Panel() const
{
    return FPanel;
}

ScanListView* ScanListPage::List() const
{
    return FList;
}
