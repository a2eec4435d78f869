#pragma once

#include "core/THeaderTexts.h"

#include <QAbstractTableModel>
#include <functional>

class IWatchListRows;
class TNastaveni;

// The rows of "vslWatchList": row i shows entry i of the watch list. The list
// changes its entries only through the wrappers below, so views follow. The
// list owns the model; the model reads it through IWatchListRows.
class WatchListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColumn { colPoznamka, colMac, colSsid, colRadioName, colFreq, colLevel, colDateTime, colLat, colLong, ColumnCount };

    WatchListModel(const IWatchListRows& list, const TNastaveni& settings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column text or hint set by a language file replaces the built-in one.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

    // During a run caught rows get the row colour.
    void SetMeasurementRunning(bool running);
    bool IsRowHidden(int row) const;

    // Wrap the list's changes: append one row, remove one, replace all, reorder.
    void AppendRow(const std::function<void()>& append);
    void RemoveRow(int row, const std::function<void()>& remove);
    void ResetRows(const std::function<void()>& reset);
    void ReorderRows(const std::function<void()>& reorder);
    void RowChanged(int row);
    void AllRowsChanged();
    void RowHiddenChanged(int row);

signals:
    void RowHiddenStateChanged(int row, bool hidden);

private:
    THeaderTexts FHeaderTexts;
    const IWatchListRows& FList;
    const TNastaveni& FSettings;
    bool FMeasurementRunning = false;
};
