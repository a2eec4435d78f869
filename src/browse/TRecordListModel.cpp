/*
 * A flat table model over an array its owner keeps. Row count, cell texts and optional styles come
 * from callbacks, so the model copies no records. Column headers come from FHeaders, but texts set
 * through setHeaderData (kept in FHeaderTexts) win over them, and one column at a time may carry a
 * decoration. The owner changes its array and brackets each change with the Begin/End, Reset or
 * RowChanged calls.
 */
#include "browse/TRecordListModel.h"

TRecordListModel::TRecordListModel(
    const QStringList& headers, TRowCount rowCount, TCellText text, QObject* parent)
    : QAbstractTableModel(parent)
    , FHeaders(headers)
    , FRowCount(std::move(rowCount))
    , FText(std::move(text))
{
}

void TRecordListModel::SetHeaders(const QStringList& headers)
{
    FHeaders = headers;
    // The signal spans every column, 0 to size - 1.
    emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(FHeaders.size()) - 1);
}

int TRecordListModel::rowCount(const QModelIndex& parent) const
{
    // Child indexes have no rows or columns; only the root does.
    return parent.isValid() ? 0 : FRowCount();
}

int TRecordListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FHeaders.size());
}

QVariant TRecordListModel::data(const QModelIndex& index, int role) const
{
    // The row is checked against the owner's current count, so a stale index past the end yields
    // nothing.
    if (!index.isValid() || index.row() >= FRowCount())
        return QVariant();
    if (role == Qt::DisplayRole)
        return FText(index.row(), index.column());
    // UserRole gives the record's index in the owner's array.
    if (role == Qt::UserRole)
        return index.row();
    return FStyle ? FStyle(index.row(), index.column(), role) : QVariant();
}

QVariant TRecordListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A text set through setHeaderData takes precedence over the built-in header and decoration,
    // for either orientation.
    if (const QVariant set = FHeaderTexts.Get(orientation, section, role); set.isValid())
        return set;
    if (orientation != Qt::Horizontal || section < 0 || section >= FHeaders.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return FHeaders.at(section);
    if (role == Qt::DecorationRole && section == FDecoratedColumn)
        return FDecoration;
    return QVariant();
}

void TRecordListModel::Reset()
{
    beginResetModel();
    endResetModel();
}

void TRecordListModel::BeginRemoveRow(int row)
{
    beginRemoveRows(QModelIndex(), row, row);
}

void TRecordListModel::EndRemoveRow()
{
    endRemoveRows();
}

void TRecordListModel::BeginInsertRow(int row)
{
    beginInsertRows(QModelIndex(), row, row);
}

void TRecordListModel::EndInsertRow()
{
    endInsertRows();
}

void TRecordListModel::RowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void TRecordListModel::SetHeaderDecoration(int column, const QVariant& decoration)
{
    // Both the old and the new column are signalled, so the arrow leaves the old one. For example,
    // moving from 2 to 5 signals 2 and then 5; a column of -1 only clears.
    const int old = FDecoratedColumn;
    FDecoratedColumn = column;
    FDecoration = decoration;
    if (old >= 0)
        emit headerDataChanged(Qt::Horizontal, old, old);
    if (column >= 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
}

bool TRecordListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // When FHeaderTexts refuses the value, nothing changes and no signal is sent.
    if (!FHeaderTexts.Set(orientation, section, columnCount(), role, value))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}
