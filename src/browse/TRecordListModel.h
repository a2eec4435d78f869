#pragma once

#include "core/THeaderTexts.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <functional>

// A list over an array that its owner keeps: row i shows record i, so a
// row's data is its record's index. The owner changes the array and then
// tells the model (Reset, RowRemoved, RowInserted, RowChanged).
class TRecordListModel : public QAbstractTableModel
{
public:
    using TRowCount = std::function<int()>;
    using TCellText = std::function<QString(int row, int column)>;
    // Other roles (font, colours) of a cell; an invalid QVariant for none.
    using TCellStyle = std::function<QVariant(int row, int column, int role)>;

    TRecordListModel(
        const QStringList& headers, TRowCount rowCount, TCellText text, QObject* parent = nullptr);

    void SetStyle(TCellStyle style) { FStyle = std::move(style); }
    void SetHeaders(const QStringList& headers);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column text or hint set by a language file replaces the built-in one.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

    // The whole array changed; call with the array already changed.
    void Reset();
    // Call before the record is removed from the array and after it went.
    void BeginRemoveRow(int row);
    void EndRemoveRow();
    // Call around appending or inserting a record at row.
    void BeginInsertRow(int row);
    void EndInsertRow();
    void RowChanged(int row);
    // Header decoration (sort arrows) of a column; an invalid QVariant for none.
    void SetHeaderDecoration(int column, const QVariant& decoration);

private:
    THeaderTexts FHeaderTexts;
    QStringList FHeaders;
    TRowCount FRowCount;
    TCellText FText;
    TCellStyle FStyle;
    int FDecoratedColumn = -1;
    QVariant FDecoration;
};
