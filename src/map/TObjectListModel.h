#pragma once

#include <QAbstractTableModel>
#include <QList>

// A table over a list of favourite points or drawings that the model owns;
// the subclass says what each cell shows.
template <typename TItem, int Columns>
class TObjectListModel : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    QList<TItem>& Items() { return FItems; }
    void SetItems(QList<TItem> items)
    {
        beginResetModel();
        FItems = std::move(items);
        endResetModel();
    }
    void Append(const TItem& item)
    {
        beginInsertRows({}, int(FItems.size()), int(FItems.size()));
        FItems << item;
        endInsertRows();
    }
    void Remove(int row)
    {
        beginRemoveRows({}, row, row);
        FItems.removeAt(row);
        endRemoveRows();
    }
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, Columns - 1)); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(FItems.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns; }

protected:
    QList<TItem> FItems;
};
