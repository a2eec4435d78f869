/*
 * A table view over ScanListModel. It hides the model's columns from kFirstHiddenColumn onward and
 * mirrors the model's row-hidden notices onto its own rows. It turns a move of focus to another
 * row into DeviceFocused, carrying the entry index read from ArrayIdRole.
 */
#include "ScanListView.h"

#include "measurement/ScanListModel.h"

ScanListView::ScanListView(QWidget* parent)
    : RowNavigationView(parent)
{
    setObjectName(QStringLiteral("vslScanList"));
}

void ScanListView::SetScanListModel(ScanListModel* model)
{
    setModel(model);
    // Columns are hidden after setModel because the view's columns come from the model.
    for (int column = ScanListModel::kFirstHiddenColumn; column < ScanListModel::ColumnCount; ++column)
        setColumnHidden(column, true);
    connect(model, &ScanListModel::RowHiddenChanged, this, &ScanListView::setRowHidden);
}

int ScanListView::FocusedArrayId() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.data(ScanListModel::ArrayIdRole).toInt() : -1;
}

void ScanListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    RowNavigationView::currentChanged(current, previous);
    // Moving between columns of the same row does not emit again. An invalid current index emits
    // nothing.
    if (current.isValid() && current.row() != previous.row())
        emit DeviceFocused(current.data(ScanListModel::ArrayIdRole).toInt());
}
