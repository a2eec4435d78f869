#pragma once

#include "map/SaveObjectFiles.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A table over a list of favourite points or drawings that the model owns,
// edited until SaveFiles writes it back; the subclass says what each cell
// shows.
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
    // The row's file goes at SaveFiles.
    void Remove(int row)
    {
        if (!FItems[row].NazevSouboru.isEmpty())
            FDeletedFiles << FItems[row].NazevSouboru;
        beginRemoveRows({}, row, row);
        FItems.removeAt(row);
        endRemoveRows();
    }
    // "Uložit": the removed rows' files go, then every item is saved into
    // its file (a new one in the folder for an item without).
    void SaveFiles(const QString& folder, const QString& extension)
    {
        SaveObjectFiles(FItems, FDeletedFiles, folder, extension);
        FDeletedFiles.clear();
    }
    void RowChanged(int row) { emit dataChanged(index(row, 0), index(row, Columns - 1)); }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(FItems.size()); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : Columns; }

protected:
    QList<TItem> FItems;

private:
    QStringList FDeletedFiles;
};
