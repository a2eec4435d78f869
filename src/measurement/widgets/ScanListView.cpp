#include "ScanListView.h"

#include "measurement/ScanListModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>

ScanListView::ScanListView(QWidget* parent)
    : QTableView(parent)
{
    setObjectName(QStringLiteral("vslScanList"));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
}

void ScanListView::SetScanListModel(ScanListModel* model)
{
    setModel(model);
    for (int column = ScanListModel::kFirstHiddenColumn; column < ScanListModel::ColumnCount; ++column)
        setColumnHidden(column, true);
    connect(model, &ScanListModel::RowHiddenChanged, this, &ScanListView::setRowHidden);
}

int ScanListView::FocusedArrayId() const
{
    const QModelIndex current = currentIndex();
    return current.isValid() ? current.data(ScanListModel::ArrayIdRole).toInt() : -1;
}

void ScanListView::keyPressEvent(QKeyEvent* event)
{
    if (!model() || model()->rowCount() == 0) {
        QTableView::keyPressEvent(event);
        return;
    }
    const int last = model()->rowCount() - 1;
    switch (event->key()) {
    case Qt::Key_Home:
        FocusRow(FirstVisibleRow(0, 1));
        break;
    case Qt::Key_End:
        FocusRow(FirstVisibleRow(last, -1));
        break;
    default:
        QTableView::keyPressEvent(event);
    }
}

void ScanListView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0 || !model()) {
        QTableView::wheelEvent(event);
        return;
    }
    const QModelIndex next = moveCursor(delta < 0 ? MoveDown : MoveUp, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
    event->accept();
}

void ScanListView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    if (current.isValid() && current.row() != previous.row())
        emit DeviceFocused(current.data(ScanListModel::ArrayIdRole).toInt());
}

void ScanListView::FocusRow(int row)
{
    if (row < 0)
        return;
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(row, column));
    scrollTo(currentIndex());
}

int ScanListView::FirstVisibleRow(int from, int step) const
{
    for (int row = from; row >= 0 && row < model()->rowCount(); row += step)
        if (!isRowHidden(row))
            return row;
    return -1;
}
