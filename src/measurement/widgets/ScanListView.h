#pragma once

#include <QTableView>

class ScanListModel;

// The live list "vslScanList": one row per live-table entry. Down and Up skip
// hidden rows, Home and End go to the first and last visible row, and the
// mouse wheel moves the selection like Down and Up.
class ScanListView : public QTableView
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
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    void FocusRow(int row);
    int FirstVisibleRow(int from, int step) const;
};
