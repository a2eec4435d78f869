#pragma once

#include "core/THeaderTexts.h"

#include <QAbstractTableModel>
#include <vector>

class IScanListRows;
class TNastaveni;

// The rows of the live list over the live table: each row shows one entry,
// found by its index; the model keeps no device data of its own. Rows added
// between BeginUpdate and EndUpdate appear, and the list repaints, once. The
// table owns the model; the model reads it through IScanListRows.
class ScanListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum TColumn {
        colVendor,
        colMac,
        colSsid,
        colRadioName,
        colFreq,
        colLevel,
        colAzimut,
        colTime,
        colLat,
        colLong,
        // These exist but show nothing; the view hides them.
        colProvozovatel,
        colNoise,
        colSN,
        colAtributes,
        colActive,
        ColumnCount
    };
    static constexpr int kFirstHiddenColumn = colProvozovatel;
    // The entry index of a row.
    static constexpr int ArrayIdRole = Qt::UserRole;

    ScanListModel(const IScanListRows& table, const TNastaveni& settings, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A column text or hint set by a language file replaces the built-in one.
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role = Qt::EditRole) override;

    // A row for a new entry: first row on top, else the last.
    void AddNewDeviceNode(int ArrayID, bool onTop);
    void DeviceChanged(int ArrayID);
    // Repaints every row (colours or display settings changed).
    void RefreshAll();
    void Clear();
    void BeginUpdate();
    void EndUpdate();

    // -1 outside the rows.
    int ArrayIdOfRow(int row) const;
    int RowOfArrayId(int ArrayID) const;
    bool IsRowHidden(int row) const;
    // Emits RowHiddenChanged only when the visibility changes.
    void SetRowHidden(int row, bool hidden);
    // Every row's visibility from isHidden(entry index), in one pass that
    // reads only the rows' indices (a day's drive lists 100,000 rows, and
    // this runs every second).
    template <typename TIsHidden>
    void SetRowsHidden(TIsHidden&& isHidden)
    {
        for (size_t row = 0; row < FRows.size(); ++row) {
            const int arrayId = FRows[row];
            const bool hidden = isHidden(arrayId);
            const size_t entry = static_cast<size_t>(arrayId);
            const bool wasHidden = entry < FHidden.size() && FHidden[entry];
            if (hidden != wasHidden)
                SetRowHidden(static_cast<int>(row), hidden);
        }
    }

signals:
    void RowHiddenChanged(int row, bool hidden);

private:
    THeaderTexts FHeaderTexts;
    QVariant DisplayText(int ArrayID, int column) const;
    QVariant Background(int ArrayID) const;
    QVariant Font(int ArrayID) const;
    void InsertPendingRows();

    const IScanListRows& FTable;
    const TNastaveni& FSettings;
    std::vector<int> FRows;
    std::vector<bool> FHidden; // by entry index
    std::vector<int> FPendingTop;
    std::vector<int> FPendingBottom;
    int FUpdateDepth = 0;
    bool FChanged = false;
};
