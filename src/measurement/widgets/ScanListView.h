#pragma once

#include "core/widgets/RowNavigationView.h"

class ScanListModel;

// The live list "vslScanList": one row per live-table entry; Down and Up skip
// hidden rows.
class ScanListView : public RowNavigationView
{
    Q_OBJECT

public:
    explicit ScanListView(QWidget* parent = nullptr);

    void SetScanListModel(ScanListModel* model);
    // The entry index of the focused row, -1 when none.
    int FocusedArrayId() const;

signals:
    // The user moved the focus to a row.
    void DeviceFocused(int ArrayID);

protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};
