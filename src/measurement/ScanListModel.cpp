/*
 * Presents the live table's entries as a Qt table model. FRows maps each row to an entry index,
 * and every cell, colour, font and icon is read from the table through IScanListRows when asked
 * for. New entries queue as pending top or bottom rows. They are inserted at once when no update
 * is open, otherwise in one batch at the outermost EndUpdate. Changes during an update are only
 * flagged and become a single repaint of every row there. Hidden state is kept by entry index, not
 * by row.
 */
#include "ScanListModel.h"

#include "CellTexts.h"
#include "IScanListRows.h"
#include "core/SystemDateTime.h"
#include "core/Translation.h"
#include "core/ValueText.h"
#include "settings/TNastaveni.h"

#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <algorithm>

namespace {

// The mark of an access point's own row ("A" attributes).
QIcon AccessPointImage()
{
    // Drawn once, on the first call, into a static: a 12-pixel transparent pixmap with a filled
    // green disc. A QPixmap needs the GUI application to exist by then.
    static const QIcon icon = [] {
        QPixmap pixmap(12, 12);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0, 90, 0), 1));
        painter.setBrush(QColor(40, 180, 40));
        painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
        return QIcon(pixmap);
    }();
    return icon;
}

} // namespace

ScanListModel::ScanListModel(const IScanListRows& table, const TNastaveni& settings, QObject* parent)
    : QAbstractTableModel(parent)
    , FTable(table)
    , FSettings(settings)
{
}

int ScanListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(FRows.size());
}

int ScanListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ScanListModel::data(const QModelIndex& index, int role) const
{
    // Indices outside the rows map to -1 and yield an empty value for every role.
    const int arrayId = ArrayIdOfRow(index.row());
    if (arrayId < 0)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return DisplayText(arrayId, index.column());
    case Qt::BackgroundRole:
        return Background(arrayId);
    case Qt::FontRole:
        return Font(arrayId);
    case Qt::DecorationRole:
        // Only the MAC cell of an entry whose attributes are exactly "A" gets the mark.
        if (index.column() == colMac && FTable.Device(arrayId).Attributes == QLatin1String("A"))
            return AccessPointImage();
        return QVariant();
    // Lets a view find the entry behind a row without knowing the model's row order.
    case ArrayIdRole:
        return arrayId;
    default:
        return QVariant();
    }
}

QVariant ScanListModel::DisplayText(int ArrayID, int column) const
{
    const TScanRlanDevice& device = FTable.Device(ArrayID);
    const bool decimal = FSettings.ShowDecimalCoordinates;
    switch (column) {
    case colVendor:
        return device.MacVendor;
    case colMac:
        return device.Mac;
    case colSsid:
        return device.Ssid;
    case colRadioName:
        return device.RadioName;
    case colFreq:
        return QString::number(device.Freq);
    case colLevel:
        return QString::number(device.Level);
    case colAzimut:
        return AzimuthCellText(device.Azimut);
    case colTime:
        return SystemTimeText(device.Time);
    case colLat:
        return CoordinateCellText(device.LatChar, device.LatCoord, decimal);
    case colLong:
        return CoordinateCellText(device.LongChar, device.LongCoord, decimal);
    default:
        return QVariant();
    }
}

QVariant ScanListModel::Background(int ArrayID) const
{
    const TScanRlanDevice& device = FTable.Device(ArrayID);
    // Offline rows keep the view's own background. An online row gets the client colour setting
    // when its attributes, trimmed and upper-cased, are "A", else the table colour. With extra
    // colours on, the table may then change that colour by frequency.
    if (!device.Online)
        return QVariant();
    const bool client = device.Attributes.trimmed().toUpper() == QLatin1String("A");
    const QColor color = HexTextToColor(
        client ? FSettings.ScanOnlineClientColorHex : FSettings.ScanOnlineTableColorHex, Qt::red);
    if (FSettings.UseExtraScanListColors)
        return FTable.SetScanListRowColor(device.Freq, color);
    return color;
}

QVariant ScanListModel::Font(int ArrayID) const
{
    const TScanRlanDevice& device = FTable.Device(ArrayID);
    // Empty or "A" attributes get a fixed-pitch font, and offline rows are italic. An online row
    // with other attributes returns no font and keeps the view's.
    const bool fixedPitch = device.Attributes.isEmpty() || device.Attributes == QLatin1String("A");
    if (!fixedPitch && device.Online)
        return QVariant();
    QFont font = QGuiApplication::font();
    if (fixedPitch) {
        font.setFamily(QStringLiteral("Courier New"));
        font.setStyleHint(QFont::TypeWriter);
    }
    font.setItalic(!device.Online);
    return font;
}

QVariant ScanListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Texts set through setHeaderData win over the built-in ones, for any orientation and role.
    if (const QVariant set = FHeaderTexts.Get(orientation, section, role); set.isValid())
        return set;
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    // Must list exactly ColumnCount names in TColumn order; each passes through TrText.
    static const char* const headers[ColumnCount] = {
        "VENDOR", "MAC", "SSID", "RADIONAME", "FREQ", "LEVEL", "AZIMUT", "TIME", "LAT", "LONG",
        "Provozovatel", "Noise", "SN", "Atributes", "Active",
    };
    if (section < 0 || section >= ColumnCount)
        return QVariant();
    return TrText(QString::fromUtf8(headers[section]));
}

void ScanListModel::AddNewDeviceNode(int ArrayID, bool onTop)
{
    (onTop ? FPendingTop : FPendingBottom).push_back(ArrayID);
    if (FUpdateDepth == 0)
        InsertPendingRows();
}

void ScanListModel::InsertPendingRows()
{
    if (!FPendingTop.empty()) {
        beginInsertRows(QModelIndex(), 0, static_cast<int>(FPendingTop.size()) - 1);
        // Each new row went on top of the one before it.
        FRows.insert(FRows.begin(), FPendingTop.rbegin(), FPendingTop.rend());
        endInsertRows();
        FPendingTop.clear();
    }
    if (!FPendingBottom.empty()) {
        // Bottom rows keep their arrival order after the current last row.
        const int first = rowCount();
        beginInsertRows(QModelIndex(), first, first + static_cast<int>(FPendingBottom.size()) - 1);
        FRows.insert(FRows.end(), FPendingBottom.begin(), FPendingBottom.end());
        endInsertRows();
        FPendingBottom.clear();
    }
}

void ScanListModel::DeviceChanged(int ArrayID)
{
    // Inside an update only the flag is set; EndUpdate then repaints every row once instead of
    // repainting on each change.
    if (FUpdateDepth > 0) {
        FChanged = true;
        return;
    }
    // Linear search over the rows. An entry whose row is still pending repaints nothing.
    const int row = RowOfArrayId(ArrayID);
    if (row >= 0)
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void ScanListModel::RefreshAll()
{
    if (FUpdateDepth > 0) {
        FChanged = true;
        return;
    }
    if (!FRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void ScanListModel::Clear()
{
    // The nesting depth is left as it is, so a Clear inside BeginUpdate/EndUpdate still ends at
    // the matching EndUpdate.
    beginResetModel();
    FRows.clear();
    FHidden.clear();
    FPendingTop.clear();
    FPendingBottom.clear();
    FChanged = false;
    endResetModel();
}

void ScanListModel::BeginUpdate()
{
    ++FUpdateDepth;
}

void ScanListModel::EndUpdate()
{
    // An unmatched EndUpdate at depth 0 does nothing; inner ones only decrement.
    if (FUpdateDepth == 0 || --FUpdateDepth > 0)
        return;
    InsertPendingRows();
    if (FChanged) {
        FChanged = false;
        RefreshAll();
    }
}

int ScanListModel::ArrayIdOfRow(int row) const
{
    if (row < 0 || row >= rowCount())
        return -1;
    return FRows[static_cast<size_t>(row)];
}

int ScanListModel::RowOfArrayId(int ArrayID) const
{
    const auto found = std::find(FRows.begin(), FRows.end(), ArrayID);
    return found == FRows.end() ? -1 : static_cast<int>(found - FRows.begin());
}

bool ScanListModel::IsRowHidden(int row) const
{
    const int arrayId = ArrayIdOfRow(row);
    // FHidden grows only as entries are hidden. An entry past its end counts as visible.
    return arrayId >= 0 && static_cast<size_t>(arrayId) < FHidden.size() && FHidden[static_cast<size_t>(arrayId)];
}

void ScanListModel::SetRowHidden(int row, bool hidden)
{
    const int arrayId = ArrayIdOfRow(row);
    // Comparing first limits the signal to real changes and spares a resize for a row that stays
    // visible.
    if (arrayId < 0 || IsRowHidden(row) == hidden)
        return;
    if (FHidden.size() <= static_cast<size_t>(arrayId))
        FHidden.resize(static_cast<size_t>(arrayId) + 1, false);
    FHidden[static_cast<size_t>(arrayId)] = hidden;
    emit RowHiddenChanged(row, hidden);
}

bool ScanListModel::setHeaderData(int section, Qt::Orientation orientation, const QVariant& value, int role)
{
    // When the text store rejects the value, bounded by the column count, the header stays
    // unchanged and no signal is sent.
    if (!FHeaderTexts.Set(orientation, section, columnCount(), role, value))
        return false;
    emit headerDataChanged(orientation, section, section);
    return true;
}
