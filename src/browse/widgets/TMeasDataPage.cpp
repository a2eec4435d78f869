/*
 * Shows two lists side by side: every measurement on the left, and the devices of the focused
 * measurement on the right, with a progress bar below them. Both lists read the vectors PoleMereni
 * and PoleZarizeni live through TRecordListModel callbacks, so each change to a vector is paired
 * with a model reset, a row insert or remove, or a row-changed call. Focus changes load data on
 * demand: a newly focused measurement reloads its devices, and a newly focused device may fetch
 * its record count. TFocusLockSelectionModel keeps the focus still while such a load runs.
 * Database work goes through FBrowser inside RunReported, and each successful add, rename, edit or
 * delete then raises the database version.
 */
#include "browse/widgets/TMeasDataPage.h"

#include "browse/DeviceTexts.h"
#include "browse/MeasurementTexts.h"
#include "browse/StoredDataRules.h"
#include "browse/TRecordListModel.h"
#include "browse/widgets/TCoverageMenuItems.h"
#include "browse/widgets/TFocusLockSelectionModel.h"
#include "browse/widgets/TfDevice.h"
#include "browse/widgets/TfMeas.h"
#include "browse/widgets/TfMerDet.h"
#include "core/TWaitCursor.h"
#include "core/Translation.h"
#include "core/widgets/ColumnWidths.h"
#include "core/widgets/MessageDialogs.h"
#include "core/widgets/RowNavigationView.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/widgets/RunReported.h"
#include "settings/TNastaveni.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Puts the label on top and gives the list all the spare height, with an optional widget
// underneath.
QWidget* Column(QLabel* label, QWidget* list, QWidget* below, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(list, 1);
    if (below)
        layout->addWidget(below);
    return box;
}

// The list shows the model; its focus is locked while a focus change is handled.
TFocusLockSelectionModel* SetLockedModel(QAbstractItemView* list, QAbstractItemModel* model)
{
    list->setModel(model);
    QItemSelectionModel* plain = list->selectionModel();
    auto* locked = new TFocusLockSelectionModel(model, list);
    list->setSelectionModel(locked);
    delete plain;
    return locked;
}

// Empty keys leave the action without a shortcut.
QAction* AddMenuItem(QMenu& menu, const char* name, const char* text, const QKeySequence& keys = {})
{
    QAction* action = menu.addAction(TrText(QString::fromUtf8(text)));
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(keys);
    return action;
}

} // namespace

TMeasDataPage::TMeasDataPage(
    TDbConnection& connection, TNastaveni& settings, QWidget* mainWindow, QWidget* parent)
    : QWidget(parent)
    , vslMeasList(new RowNavigationView(this))
    , vslDeviceList(new RowNavigationView(this))
    , lblMeasList(new QLabel(this))
    , lblDevice(new QLabel(this))
    , pbCreateDeviceList(new QProgressBar(this))
    , pmDeviceList(new QMenu(this))
    , FConnection(connection)
    , FSettings(settings)
    , FMainWindow(mainWindow)
    , FBrowser(connection)
{
    setObjectName(QStringLiteral("tsMereni"));
    vslMeasList->setObjectName(QStringLiteral("vslMeasList"));
    vslDeviceList->setObjectName(QStringLiteral("vslDeviceList"));
    lblMeasList->setObjectName(QStringLiteral("lblMeasList"));
    lblDevice->setObjectName(QStringLiteral("lblDevice"));
    pbCreateDeviceList->setObjectName(QStringLiteral("pbCreateDeviceList"));
    pbCreateDeviceList->setTextVisible(false);
    // A thin bar with no text; its range and value are set during a device load.
    pbCreateDeviceList->setMaximumHeight(8);
    BuildLists();
    BuildDeviceMenu();

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(Column(lblMeasList, vslMeasList, nullptr, splitter));
    splitter->addWidget(Column(lblDevice, vslDeviceList, pbCreateDeviceList, splitter));
    // Only index 1 gets a stretch factor, so spare width goes to the device column.
    splitter->setStretchFactor(1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    SetMeasCountLabel(0);
    SetDeviceCountLabel(0);
}

void TMeasDataPage::BuildLists()
{
    // Row count and cell text read PoleMereni on each call. The cell text combines the name with
    // the recording flag.
    FMeasModel = new TRecordListModel(
        { TrText(QStringLiteral("Název měření")) }, [this] { return static_cast<int>(PoleMereni.size()); },
        [this](
            int row, int) { return MeasurementListName(PoleMereni[row].Nazev, PoleMereni[row].Recording); },
        this);
    // Selected measurement rows are drawn in italic. The style asks about the selection when the
    // list paints, which is why a selection change repaints the viewport below.
    FMeasModel->SetStyle([this](int row, int, int role) -> QVariant {
        if (role != Qt::FontRole || !vslMeasList->selectionModel()->isRowSelected(row, QModelIndex()))
            return QVariant();
        QFont italic = vslMeasList->font();
        italic.setItalic(true);
        return italic;
    });
    QStringList headers;
    for (int column = 0; column < DeviceColumnCount; ++column)
        headers << DeviceColumnHeader(column);
    FDeviceModel = new TRecordListModel(
        headers, [this] { return static_cast<int>(PoleZarizeni.size()); },
        [this](int row, int column) {
            return DeviceCellText(PoleZarizeni[row], column, FSettings.ShowDecimalCoordinates);
        },
        this);
    // Plain rows use Courier New; other rows get an information icon in the MAC column only.
    FDeviceModel->SetStyle([this](int row, int column, int role) -> QVariant {
        const bool plain = IsPlainDeviceRow(PoleZarizeni[row].Attributes);
        if (role == Qt::FontRole && plain)
            return QFont(QStringLiteral("Courier New"));
        if (role == Qt::DecorationRole && column == dcMac && !plain)
            return QApplication::style()->standardIcon(QStyle::SP_MessageBoxInformation);
        return QVariant();
    });

    for (RowNavigationView* list : { vslMeasList, vslDeviceList }) {
        list->setAlternatingRowColors(true);
        QPalette colours = list->palette();
        // The alternating row colour is borrowed from the palette's tool-tip base.
        colours.setColor(QPalette::AlternateBase, colours.color(QPalette::ToolTipBase));
        list->setPalette(colours);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        // Key presses reach eventFilter before the list itself, so the list shortcuts can claim
        // them.
        list->installEventFilter(this);
    }
    // Both lists are switched to locking selection models here, before any selection signal is
    // connected below.
    FMeasSelection = SetLockedModel(vslMeasList, FMeasModel);
    vslMeasList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    vslMeasList->horizontalHeader()->setStretchLastSection(true);
    FDeviceSelection = SetLockedModel(vslDeviceList, FDeviceModel);
    ShowRecordCountColumn();
    vslDeviceList->horizontalHeader()->setSectionsClickable(true);
    // Column widths are restored from the settings, and each resize writes them back.
    LoadColumnWidths(vslMeasList, FSettings.GridMeasListColumsSize);
    LoadColumnWidths(vslDeviceList, FSettings.GridDeviceListColumnsSize);

    connect(vslMeasList->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this] { FSettings.GridMeasListColumsSize = SaveColumnWidths(vslMeasList); });
    connect(vslDeviceList->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this] { FSettings.GridDeviceListColumnsSize = SaveColumnWidths(vslDeviceList); });
    connect(
        vslDeviceList->horizontalHeader(), &QHeaderView::sectionClicked, this, &TMeasDataPage::SortByColumn);
    connect(vslMeasList->selectionModel(), &QItemSelectionModel::selectionChanged, vslMeasList->viewport(),
        qOverload<>(&QWidget::update));
    // Moving the focus to another measurement reloads the device list.
    connect(vslMeasList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TMeasDataPage::FocusedMeasurementChanged);
    connect(vslMeasList, &QAbstractItemView::clicked, this, [this] {
        // The only measurement, already focused, is reloaded by a click.
        if (PoleMereni.size() == 1 && vslMeasList->selectionModel()->isRowSelected(0, QModelIndex()))
            FocusedMeasurementChanged();
    });
    connect(vslDeviceList->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        &TMeasDataPage::FocusedDeviceChanged);
    connect(vslDeviceList, &QAbstractItemView::doubleClicked, this, &TMeasDataPage::ShowDeviceDetail);
    connect(vslMeasList, &QWidget::customContextMenuRequested, this, &TMeasDataPage::ShowMeasurementMenu);
    connect(vslDeviceList, &QWidget::customContextMenuRequested, this, &TMeasDataPage::ShowDeviceMenu);
}

void TMeasDataPage::ShowListCaptions()
{
    // Rewrites both labels from the counts last shown.
    SetMeasCountLabel(FMeasCount);
    SetDeviceCountLabel(FDeviceCount);
}

void TMeasDataPage::SetMeasCountLabel(int64_t count)
{
    FMeasCount = count;
    lblMeasList->setText(
        TrFormat(QStringLiteral("Seznam všech měření [%d]"), { static_cast<qlonglong>(count) }));
}

void TMeasDataPage::SetDeviceCountLabel(int64_t count)
{
    FDeviceCount = count;
    lblDevice->setText(
        TrFormat(QStringLiteral("Seznam zařízení vybraného měření [%d]"), { static_cast<qlonglong>(count) }));
}

// Returns -1 when no row is current.
int TMeasDataPage::FocusedMeasurement() const
{
    const QModelIndex current = vslMeasList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TMeasDataPage::FocusedDevice() const
{
    const QModelIndex current = vslDeviceList->currentIndex();
    return current.isValid() ? current.row() : -1;
}

// Setting the measurement current fires currentRowChanged, which synchronously loads its devices,
// so the search below runs over the new list. If the device is not found, the function returns
// false with the measurement focus already moved.
bool TMeasDataPage::FocusStoredDevice(int64_t measurementId, int64_t deviceId)
{
    const auto measurement = std::find_if(PoleMereni.begin(), PoleMereni.end(),
        [measurementId](const TMereni& row) { return row.DBId == measurementId; });
    if (measurement == PoleMereni.end())
        return false;
    vslMeasList->setCurrentIndex(FMeasModel->index(static_cast<int>(measurement - PoleMereni.begin()), 0));
    const auto device = std::find_if(PoleZarizeni.begin(), PoleZarizeni.end(),
        [deviceId](const TZarizeni& row) { return row.MacDbId == deviceId; });
    if (device == PoleZarizeni.end())
        return false;
    const int row = static_cast<int>(device - PoleZarizeni.begin());
    // The current index sits in the MAC column, and selectRow highlights the whole row.
    vslDeviceList->setCurrentIndex(FDeviceModel->index(row, dcMac));
    vslDeviceList->selectRow(row);
    vslDeviceList->setFocus();
    return true;
}

void TMeasDataPage::AddDeviceMenuActions(const QList<QAction*>& actions)
{
    // Appended after a separator to the device menu, which is built once.
    pmDeviceList->addSeparator();
    pmDeviceList->addActions(actions);
}

void TMeasDataPage::AddMeasurementMenuActions(const QList<QAction*>& actions)
{
    // Kept and added to the measurement menu each time that menu is built.
    FMeasurementCommands << actions;
}

void TMeasDataPage::DatabaseChanged()
{
    // FStale forces the next GetMeasList to reload even when the list looks unchanged. The reload
    // happens here only if the page is visible.
    FStale = true;
    if (isVisible())
        GetMeasList();
}

void TMeasDataPage::GetMeasList()
{
    // Without a connection nothing happens and the list stays as it is.
    if (!FConnection.DbIsConnected())
        return;
    SetDeviceCountLabel(0);
    RunReported([this] {
        // A run that began or ended storing into a listed measurement
        // changes its mark, not the count.
        if (!FStale && FBrowser.CommittedListState() == ShownListState())
            return;
        // The main transaction is a snapshot: started afresh, it shows what
        // runs here and on other stations stored meanwhile.
        CommitWork(&FConnection.ibtrHlavni, true);
        // The rows are read before anything on the page changes. A throw here leaves the shown
        // list intact and FStale set.
        std::vector<TMereni> rows = FBrowser.GetMeasList();
        FStale = false;
        // The selection is cleared and the devices emptied before the rows are swapped, so no
        // selection or device row refers to the old list.
        vslMeasList->selectionModel()->clear();
        ClearDevices();
        PoleMereni = std::move(rows);
        FMeasModel->Reset();
        SetMeasCountLabel(static_cast<int64_t>(PoleMereni.size()));
    });
}

TMeasurementListState TMeasDataPage::ShownListState() const
{
    // For example, three rows where ids 7 and 4 are recording give {3, [4, 7]}.
    TMeasurementListState shown { static_cast<int64_t>(PoleMereni.size()), {} };
    for (const TMereni& row : PoleMereni)
        if (row.Recording)
            shown.Recording.push_back(row.DBId);
    std::sort(shown.Recording.begin(), shown.Recording.end());
    return shown;
}

void TMeasDataPage::ClearDevices()
{
    PoleZarizeni.clear();
    FDeviceModel->Reset();
    // Also removes any sort arrow from the device header.
    FDeviceModel->SetHeaderDecoration(-1, QVariant());
    SetDeviceCountLabel(0);
}

void TMeasDataPage::FocusedMeasurementChanged()
{
    // A click on the only measurement while it loads is no new load.
    if (FMeasSelection->ZmenaDat())
        return;
    // The guard lives until the function returns, so it covers the whole device load, including
    // its processEvents calls.
    const TFocusLockSelectionModel::TZmenaDat change(*FMeasSelection);
    const int index = FocusedMeasurement();
    // With no measurement focused, the device list is emptied.
    if (index < 0) {
        ClearDevices();
        return;
    }
    GetDeviceList(PoleMereni[index].DBId, FSettings.SpeedUpDeviceList);
}

void TMeasDataPage::GetDeviceList(int64_t MeasID, bool SpeedUp)
{
    const TWaitCursor cursor;
    // The previous enabled state is restored afterwards rather than plain true, so a window that
    // was disabled before stays disabled. Disabling it keeps input out while processEvents runs.
    const bool enabled = FMainWindow && FMainWindow->isEnabled();
    if (FMainWindow)
        FMainWindow->setEnabled(false);
    ClearDevices();
    RunReported([&] {
        // The progress range comes from a database count made before the load.
        pbCreateDeviceList->setRange(0, static_cast<int>(FBrowser.DeviceCount(MeasID)));
        PoleZarizeni = FBrowser.GetDeviceList(MeasID, SpeedUp, [this](int loaded) {
            pbCreateDeviceList->setValue(loaded);
            // Repaints every so often; a row at a time would cost more than the rows.
            if (loaded % 256 == 0)
                QCoreApplication::processEvents();
            return true;
        });
    });
    // The model is reset even after a failed load. PoleZarizeni then stays empty from
    // ClearDevices.
    FDeviceModel->Reset();
    SetDeviceCountLabel(static_cast<int64_t>(PoleZarizeni.size()));
    pbCreateDeviceList->reset();
    if (FMainWindow)
        FMainWindow->setEnabled(enabled);
}

void TMeasDataPage::FocusedDeviceChanged()
{
    const TFocusLockSelectionModel::TZmenaDat change(*FDeviceSelection);
    const int index = FocusedDevice();
    // A RecordCount of -1 means not yet fetched. Each device is queried at most once, and only
    // while the count column is switched on.
    if (index < 0 || !FSettings.ShowMacRecordCount || PoleZarizeni[index].RecordCount != -1)
        return;
    const TWaitCursor cursor;
    PoleZarizeni[index].RecordCount
        = static_cast<int32_t>(FBrowser.GetDeviceMeasCount(PoleZarizeni[index].MacDbId));
    FDeviceModel->RowChanged(index);
}

void TMeasDataPage::SortByColumn(int column)
{
    // Clicks made while any button other than the left one is held are ignored.
    if (QGuiApplication::mouseButtons() & ~Qt::LeftButton)
        return;
    if (!FSort.Click(column))
        return;
    const int focused = FocusedDevice();
    // The focused device is remembered by its database id, so it can be found again after the rows
    // move.
    const int64_t focusedId = focused >= 0 ? PoleZarizeni[focused].MacDbId : -1;
    FSort.Sort(PoleZarizeni);
    FDeviceModel->Reset();
    const QStyle::StandardPixmap arrow = FSort.Descending() ? QStyle::SP_ArrowDown : QStyle::SP_ArrowUp;
    FDeviceModel->SetHeaderDecoration(FSort.Column(), QApplication::style()->standardIcon(arrow));
    const auto found = std::find_if(PoleZarizeni.begin(), PoleZarizeni.end(),
        [focusedId](const TZarizeni& device) { return device.MacDbId == focusedId; });
    if (found != PoleZarizeni.end())
        vslDeviceList->setCurrentIndex(
            FDeviceModel->index(static_cast<int>(found - PoleZarizeni.begin()), dcMac));
}

void TMeasDataPage::DeleteSelectedMeasurements()
{
    // Nothing is deleted without a focused row, while a run is refused, or when a selected
    // measurement is still recording.
    if (FocusedMeasurement() < 0 || RefusedDuringRun(FConnection) || RecordingSelected())
        return;
    if (!ConfirmAction(TrText(QStringLiteral("Opravdu chceš vymazat vybraná měření?")),
            TrText(QStringLiteral("Mazání"))))
        return;
    const TWaitCursor cursor;
    std::vector<int> rows;
    for (const QModelIndex& index : vslMeasList->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // For example, with rows 2 and 5 selected, 5 is removed first, so row 2 is still row 2.
    std::sort(rows.begin(), rows.end());
    bool deleted = false;
    {
        // The devices are loaded once at the end, not for every row that takes the focus meanwhile.
        const QSignalBlocker quiet(vslMeasList->selectionModel());
        // From the last row up, so the rows still to go keep their places.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            // Stops at the first failure; rows already deleted stay deleted.
            if (!RunReported([&] { FBrowser.DeleteMeasFromDb(PoleMereni[*row].DBId); }))
                break;
            FMeasModel->BeginRemoveRow(*row);
            PoleMereni.erase(PoleMereni.begin() + *row);
            FMeasModel->EndRemoveRow();
            deleted = true;
        }
    }
    // Without a deletion the database version is not raised.
    if (!deleted)
        return;
    RunReported([this] { IncreaseDbVersion(FConnection); });
    SetMeasCountLabel(static_cast<int64_t>(PoleMereni.size()));
    // Called directly because the blocked signals did not report the new focus.
    FocusedMeasurementChanged();
}

bool TMeasDataPage::RecordingSelected() const
{
    // A run records into a measurement of its own from its first store on,
    // so a listed measurement never begins recording later.
    for (const QModelIndex& index : vslMeasList->selectionModel()->selectedRows()) {
        // Warns once, at the first recording row found.
        if (PoleMereni[index.row()].Recording) {
            ShowWarningBox(
                TrText(QStringLiteral("Měření se právě nahrává; smazat ho lze až po jeho uložení.")));
            return true;
        }
    }
    return false;
}

void TMeasDataPage::AddMeasurement()
{
    TfMeas dialog(FBrowser, TMereni(), false, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The id is filled in by SaveNewMeasurement below.
    TMereni measurement { -1, dialog.Name(), false };
    if (!RunReported([&] { measurement.DBId = FBrowser.SaveNewMeasurement(measurement.Nazev); }))
        return;
    // A new measurement goes to the top of the list.
    FMeasModel->BeginInsertRow(0);
    PoleMereni.insert(PoleMereni.begin(), measurement);
    FMeasModel->EndInsertRow();
    SetMeasCountLabel(static_cast<int64_t>(PoleMereni.size()));
    RunReported([this] { IncreaseDbVersion(FConnection); });
}

void TMeasDataPage::RenameMeasurement()
{
    const int index = FocusedMeasurement();
    if (index < 0 || RefusedDuringRun(FConnection))
        return;
    TfMeas dialog(FBrowser, PoleMereni[index], true, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Only the name comes from the dialog; the id and the recording flag are kept.
    TMereni renamed { PoleMereni[index].DBId, dialog.Name(), PoleMereni[index].Recording };
    if (!RunReported([&] { FBrowser.UpdateMeasName(renamed); }))
        return;
    // The list changes only after the database update succeeded.
    PoleMereni[index] = renamed;
    FMeasModel->RowChanged(index);
    RunReported([this] { IncreaseDbVersion(FConnection); });
}

void TMeasDataPage::DeleteDevice()
{
    const int index = FocusedDevice();
    if (index < 0 || RefusedDuringRun(FConnection))
        return;
    if (!ConfirmAction(TrText(QStringLiteral("Opravdu chceš vymazat vybrané zařízení?")),
            TrText(QStringLiteral("Mazání"))))
        return;
    int64_t remaining = 0;
    if (!RunReported([&] { remaining = FBrowser.DeleteDeviceFromDb(PoleZarizeni[index].MacDbId); }))
        return;
    FDeviceModel->BeginRemoveRow(index);
    PoleZarizeni.erase(PoleZarizeni.begin() + index);
    FDeviceModel->EndRemoveRow();
    // The label shows the count FBrowser returns, not the size of the vector.
    SetDeviceCountLabel(remaining);
    RunReported([this] { IncreaseDbVersion(FConnection); });
}

void TMeasDataPage::AddDevice()
{
    const int measurement = FocusedMeasurement();
    if (measurement < 0) {
        ShowWarningBox(TrText(QStringLiteral("Vyber nějaké měření, ke kterému bude zařízení přidáno!")));
        return;
    }
    TfDevice dialog(TZarizeni(), QString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TZarizeni device = dialog.Device();
    // A count of 0, not -1, so FocusedDeviceChanged never queries the new device.
    device.RecordCount = 0;
    const int64_t measId = PoleMereni[measurement].DBId;
    if (!RunReported([&] { device.MacDbId = FBrowser.SaveNewDevice(device, measId, dialog.RadioName()); }))
        return;
    // The vendor name comes from the connection's vendor lookup, not from the database call.
    device.MacVendor = FConnection.Vendors.VendorOf(device.Mac);
    // Appended at the end even while the list is sorted.
    const int row = static_cast<int>(PoleZarizeni.size());
    FDeviceModel->BeginInsertRow(row);
    PoleZarizeni.push_back(device);
    FDeviceModel->EndInsertRow();
    // The label is read back from the database.
    RunReported([&] { SetDeviceCountLabel(FBrowser.DeviceCount(measId)); });
    RunReported([this] { IncreaseDbVersion(FConnection); });
}

void TMeasDataPage::EditDevice()
{
    const int index = FocusedDevice();
    if (FocusedMeasurement() < 0 || index < 0 || RefusedDuringRun(FConnection))
        return;
    // The reference is used both to fill the dialog and to store the edited row.
    TZarizeni& stored = PoleZarizeni[index];
    QString radioName;
    if (!RunReported([&] { radioName = FBrowser.GetDeviceRadioName(stored.MacDbId); }))
        return;
    TfDevice dialog(stored, radioName, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    TZarizeni edited = dialog.Device();
    // The dialog's values are taken, but identity, vendor, attributes, noise, SNR and record count
    // are kept from the stored row.
    edited.MacDbId = stored.MacDbId;
    edited.Mac = stored.Mac;
    edited.MacVendor = stored.MacVendor;
    edited.Attributes = stored.Attributes;
    edited.Noise = stored.Noise;
    edited.Snr = stored.Snr;
    edited.RecordCount = stored.RecordCount;
    edited.RadioName = dialog.RadioName();
    if (!RunReported([&] { FBrowser.UpdateEditedDevice(edited, edited.RadioName); }))
        return;
    // The row changes only after the database update succeeded.
    stored = edited;
    FDeviceModel->RowChanged(index);
    RunReported([this] { IncreaseDbVersion(FConnection); });
}

void TMeasDataPage::ShowDeviceDetail()
{
    const int index = FocusedDevice();
    if (index < 0)
        return;
    // The detail dialog gets both the estimate map and the coverage map.
    TfMerDet detail(FConnection, FSettings, PoleZarizeni[index].MacDbId, this);
    detail.SetEstimateMap(FEstimateMap);
    detail.SetCoverageMap(FCoverageItems->Map());
    detail.exec();
}

void TMeasDataPage::CopyDeviceValue(char what)
{
    const int index = FocusedDevice();
    if (index < 0)
        return;
    const TZarizeni& device = PoleZarizeni[index];
    QString text;
    switch (what) {
    case 'R':
        text = device.RadioName;
        break;
    case 'S':
        text = device.Ssid;
        break;
    case 'M':
        text = device.Mac;
        break;
    // 'C', and any other character, copies the position.
    default:
        text = DevicePositionClipboardText(device, FSettings.ShowDecimalCoordinates);
        break;
    }
    QGuiApplication::clipboard()->setText(text);
}

bool TMeasDataPage::MeasurementKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    // Delete or keypad minus deletes, keypad plus adds, and Return or Enter renames. Returning
    // true tells eventFilter to swallow the key.
    if (key == Qt::Key_Delete || (key == Qt::Key_Minus && keypad))
        DeleteSelectedMeasurements();
    else if (key == Qt::Key_Plus && keypad)
        AddMeasurement();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        RenameMeasurement();
    else
        return false;
    return true;
}

bool TMeasDataPage::DeviceKey(int key, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers & Qt::KeypadModifier;
    // With Ctrl held, only R, S, M and C are claimed. Every other Ctrl key, Ctrl+Delete included,
    // goes to the list.
    if (modifiers & Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_R:
            CopyDeviceValue('R');
            return true;
        case Qt::Key_S:
            CopyDeviceValue('S');
            return true;
        case Qt::Key_M:
            CopyDeviceValue('M');
            return true;
        case Qt::Key_C:
            CopyDeviceValue('C');
            return true;
        default:
            return false;
        }
    }
    if (key == Qt::Key_Delete || (key == Qt::Key_Minus && keypad))
        DeleteDevice();
    else if (key == Qt::Key_Plus && keypad)
        AddDevice();
    else if (key == Qt::Key_Return || key == Qt::Key_Enter)
        EditDevice();
    else
        return false;
    return true;
}

bool TMeasDataPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched == vslMeasList && MeasurementKey(key->key(), key->modifiers()))
            return true;
        if (watched == vslDeviceList && DeviceKey(key->key(), key->modifiers()))
            return true;
    }
    // Keys that were not claimed, and all other events, take the default path.
    return QWidget::eventFilter(watched, event);
}

void TMeasDataPage::ShowMeasurementMenu(const QPoint& pos)
{
    // A fresh menu is built on each request. Rename and delete are disabled without a focused
    // measurement.
    QMenu menu(this);
    QAction* add = AddMenuItem(menu, "mniPridatMereni", "Přidat měření");
    QAction* rename = AddMenuItem(menu, "mniPrejmenovatMereni", "Přejmenovat měření");
    QAction* remove = AddMenuItem(menu, "mniSmazatMereni", "Smazat vybraná měření");
    const bool focused = FocusedMeasurement() >= 0;
    rename->setEnabled(focused);
    remove->setEnabled(focused);
    if (!FMeasurementCommands.isEmpty()) {
        menu.addSeparator();
        menu.addActions(FMeasurementCommands);
    }
    // exec returns null when the menu is dismissed, which matches none of the branches.
    QAction* chosen = menu.exec(vslMeasList->viewport()->mapToGlobal(pos));
    if (chosen == add)
        AddMeasurement();
    else if (chosen == rename)
        RenameMeasurement();
    else if (chosen == remove)
        DeleteSelectedMeasurements();
}

void TMeasDataPage::BuildDeviceMenu()
{
    QMenu& menu = *pmDeviceList;
    menu.setObjectName(QStringLiteral("pmDeviceList"));
    // Creates an action and connects it to a page method or lambda. Items that need a focused
    // device are collected in FFocusedDeviceItems; Přidat zařízení is not.
    const auto item
        = [this, &menu](const char* name, const char* text, auto command, const QKeySequence& keys = {}) {
              QAction* action = AddMenuItem(menu, name, text, keys);
              connect(action, &QAction::triggered, this, command);
              return action;
          };
    FFocusedDeviceItems << item(
        "mniInformaceOZarizeni", "Informace o vybrané MAC adrese", &TMeasDataPage::ShowDeviceDetail);
    menu.addSeparator();
    item("mniPridatZarizeni", "Přidat zařízení", &TMeasDataPage::AddDevice);
    FFocusedDeviceItems << item("mniUpravitZarizeni", "Upravit zařízení", &TMeasDataPage::EditDevice)
                        << item("mniSmazatZarizeni", "Smazat zařízení", &TMeasDataPage::DeleteDevice);
    menu.addSeparator();
    const auto copy = [this, &item](const char* name, const char* text, char what, const char* keys) {
        return item(
            name, text, [this, what] { CopyDeviceValue(what); }, QKeySequence(QString::fromLatin1(keys)));
    };
    FFocusedDeviceItems << copy("mniKopirovatRadioname", "Kopírovat RADIONAME", 'R', "Ctrl+R")
                        << copy("mniKopirovatSsid", "Kopírovat SSID", 'S', "Ctrl+S")
                        << copy("mniKopirovatMac", "Kopírovat MAC", 'M', "Ctrl+M")
                        << copy("mniKopirovatPozici", "Kopírovat pozici", 'C', "Ctrl+C");
    // The coverage items go after the copy items. The callback turns the focused row into the
    // device they need, or nothing when no row is focused.
    FCoverageItems
        = new TCoverageMenuItems(menu, FConnection, [this]() -> std::optional<TCoverageMenuItems::TDevice> {
              const int index = FocusedDevice();
              if (index < 0)
                  return std::nullopt;
              const TZarizeni& device = PoleZarizeni[size_t(index)];
              return TCoverageMenuItems::TDevice { device.MacDbId, device.Mac, device.RadioName };
          });
}

void TMeasDataPage::SetCoverageMap(ICoverageMap* map)
{
    FCoverageItems->SetMap(map);
}

void TMeasDataPage::ShowDeviceMenu(const QPoint& pos)
{
    // Enabled before the menu opens. The coverage items set their own state on aboutToShow.
    const bool focused = FocusedDevice() >= 0;
    for (QAction* action : std::as_const(FFocusedDeviceItems))
        action->setEnabled(focused);
    pmDeviceList->exec(vslDeviceList->viewport()->mapToGlobal(pos));
}

void TMeasDataPage::ShowRecordCountColumn()
{
    // The count column shows only while the setting is on.
    vslDeviceList->setColumnHidden(dcCnt, !FSettings.ShowMacRecordCount);
}
