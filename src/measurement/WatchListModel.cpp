/*
 * Presents the watch list as a nine-column Qt table model. Each data call reads entry i straight
 * from IWatchListRows, so the model holds no copy of the rows. The list makes structural changes
 * inside AppendRow, RemoveRow, ResetRows or ReorderRows, which wrap the change in the matching
 * begin/end notifications. Edits made in place are reported through RowChanged or AllRowsChanged.
 * Rows that were never caught are drawn in italics, and caught rows get the settings' row colour
 * only while SetMeasurementRunning(true) is in force.
 */
#include "WatchListModel.h"

#include "CellTexts.h"
#include "IWatchListRows.h"
#include "core/SystemDateTime.h"
#include "core/Translation.h"
#include "core/ValueText.h"
#include "settings/TNastaveni.h"

#include <QFont>
#include <QGuiApplication>
#include <vector>

namespace {

QString CatchCoordinateCell(const QString& letter, double magnitude, bool decimal)
{
    // An empty hemisphere letter is shown as '?', so at(0) is never called on an empty string.
    return CoordinateCellText(letter.isEmpty() ? QChar('?') : letter.at(0), magnitude, decimal);
}

} // namespace

WatchListModel::WatchListModel(const IWatchListRows& list, const TNastaveni& settings, QObject* parent)
    : QAbstractTableModel(parent)
    , FList(list)
    , FSettings(settings)
{
}

int WatchListModel::rowCount(const QModelIndex& parent) const
{
    // This is a flat table: only the invisible root has children.
    return parent.isValid() ? 0 : FList.Count();
}

int WatchListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WatchListModel::data(const QModelIndex& index, int role) const
{
    // A view can ask for a row at or past Count() while a change is in progress. Such a row gets
    // an empty value and the list is not touched.
    if (!index.isValid() || index.row() >= FList.Count())
        return QVariant();
    const TWatchRlanDevice& device = FList.Device(index.row());
    if (role == Qt::FontRole) {
        // Caught rows use the view's normal font. Only rows not caught yet get an italic copy of
        // the application font.
        if (device.Catched)
            return QVariant();
        QFont font = QGuiApplication::font();
        font.setItalic(true);
        return font;
    }
    if (role == Qt::BackgroundRole) {
        // No background is set outside a run, even for caught rows.
        if (!FMeasurementRunning || !device.Catched)
            return QVariant();
        return HexTextToColor(FSettings.ScanOnlineTableColorHex, Qt::red);
    }
    if (role != Qt::DisplayRole)
        return QVariant();

    const bool decimal = FSettings.ShowDecimalCoordinates;
    switch (index.column()) {
    case colPoznamka:
        return device.Poznamka;
    case colMac:
        return device.Mac;
    case colSsid:
        return device.SSID;
    case colRadioName:
        return device.Radioname;
    case colFreq:
        // A frequency of -1 and a level of kNeverCaughtLevel both show as an empty cell instead of
        // a number.
        return device.Freq == -1 ? QString() : QString::number(device.Freq);
    case colLevel:
        return device.Level == kNeverCaughtLevel ? QString() : QString::number(device.Level);
    case colDateTime:
        // The catch time is shown only for caught rows, in the system's date-time format.
        return device.Catched ? SystemDateTimeText(device.ChatchTime) : QString();
    case colLat:
        return CatchCoordinateCell(device.CatchLatChar, device.CatchLatCoord, decimal);
    case colLong:
        return CatchCoordinateCell(device.CatchLonChar, device.CatchLonCoord, decimal);
    default:
        return QVariant();
    }
}

QVariant WatchListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // A text stored through setHeaderData for this orientation, section and role takes precedence
    // over the built-in one.
    if (const QVariant set = FHeaderTexts.Get(orientation, section, role); set.isValid())
        return set;
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QVariant();
    // The entries are in TColumn order. Each Czech source text is passed through TrText for the
    // current language.
    static const char* const headers[ColumnCount] = {
        "POZNÁMKA", "MAC", "SSID", "RADIONAME", "FREQ", "LEVEL", "DATETIME", "LAT", "LONG",
    };
    return TrText(QString::fromUtf8(headers[section]));
}

void WatchListModel::SetMeasurementRunning(bool running)
{
    // An unchanged state returns early, which avoids a repaint of the whole table.
    if (FMeasurementRunning == running)
        return;
    FMeasurementRunning = running;
    AllRowsChanged();
}

bool WatchListModel::IsRowHidden(int row) const
{
    return row >= 0 && row < FList.Count() && FList.Device(row).Hidden;
}

void WatchListModel::AppendRow(const std::function<void()>& append)
{
    // The new row is placed at the current end, so first and last are both the old Count(). The
    // append callback must add exactly one entry at the end.
    beginInsertRows(QModelIndex(), rowCount(), rowCount());
    append();
    endInsertRows();
}

void WatchListModel::RemoveRow(int row, const std::function<void()>& remove)
{
    // The remove callback must take out exactly the entry at row, between the begin and end calls.
    beginRemoveRows(QModelIndex(), row, row);
    remove();
    endRemoveRows();
}

void WatchListModel::ResetRows(const std::function<void()>& reset)
{
    beginResetModel();
    reset();
    endResetModel();
}

void WatchListModel::ReorderRows(const std::function<void()>& reorder)
{
    emit layoutAboutToBeChanged();
    // Persistent indexes (current row, selection) follow their entries. Before the reorder, each
    // index's entry address is recorded. Afterwards, the row holding that same address is found by
    // a linear search. For example, an index on row 3 whose entry moves to row 0 becomes (0,
    // column). An address that is no longer found maps to row Count(), which gives an invalid
    // index.
    const QModelIndexList before = persistentIndexList();
    std::vector<const TWatchRlanDevice*> owners;
    for (const QModelIndex& index : before)
        owners.push_back(&FList.Device(index.row()));
    reorder();
    QModelIndexList after;
    for (qsizetype i = 0; i < before.size(); ++i) {
        int row = 0;
        while (row < FList.Count() && &FList.Device(row) != owners[static_cast<size_t>(i)])
            ++row;
        after.append(index(row, before[i].column()));
    }
    changePersistentIndexList(before, after);
    emit layoutChanged();
}

void WatchListModel::RowChanged(int row)
{
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void WatchListModel::AllRowsChanged()
{
    // A dataChanged range over an empty table would be invalid, so nothing is emitted when the
    // list is empty.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void WatchListModel::RowHiddenChanged(int row)
{
    // The hidden state is read back from the entry, so call this after the list has changed
    // Hidden.
    emit RowHiddenStateChanged(row, IsRowHidden(row));
}

bool WatchListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // When FHeaderTexts.Set refuses the value, false is returned and no signal is emitted.
    if (!FHeaderTexts.Set(orientation, section, columnCount(), role, value))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}
