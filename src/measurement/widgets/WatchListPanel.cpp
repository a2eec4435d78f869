/*
 * The watch-list page shows a caption, the watch list view with a context menu, and a column of
 * buttons. Buttons, menu items and the view's add, edit and delete requests all end in
 * WatchDeviceList calls. Adding and deleting run inside TWatchListEditScope, so the list skips
 * matching while the modal dialogs are open. Editing leaves matching on and finds the edited entry
 * again by address afterwards. The edit and map buttons follow the view's selection, and ShowOnMap
 * emits the focused entry's MAC.
 */
#include "WatchListPanel.h"

#include "TfAddWatch.h"
#include "WatchListView.h"
#include "core/Translation.h"
#include "core/widgets/ColumnWidths.h"
#include "core/widgets/MessageDialogs.h"
#include "measurement/WatchDeviceList.h"
#include "measurement/WatchDialogTexts.h"
#include "settings/TNastaveni.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>
#include <typeinfo>

namespace {

// Both the save and the open dialog use this filter.
const QString kCsvFilter = QStringLiteral("CSV file (*.csv)");

// Matching is skipped while the list is being changed by the user.
class TWatchListEditScope
{
public:
    explicit TWatchListEditScope(WatchDeviceList& list)
        : FList(list)
    {
        // Edit mode is on for the scope's lifetime. The destructor switches it off on every exit
        // path, including early returns and exceptions.
        FList.SetWatchListEdit(true);
    }
    ~TWatchListEditScope() { FList.SetWatchListEdit(false); }
    // A copy would switch edit mode off twice, so copying is deleted.
    TWatchListEditScope(const TWatchListEditScope&) = delete;
    TWatchListEditScope& operator=(const TWatchListEditScope&) = delete;

private:
    WatchDeviceList& FList;
};

} // namespace

WatchListPanel::WatchListPanel(WatchDeviceList& list, TNastaveni& settings, QWidget* parent)
    : QWidget(parent)
    , FList(list)
    , lblWatchList(new QLabel(list.Caption(), this))
    , vslWatchList(new WatchListView(this))
    , btnAddWatch(NewButton(QStringLiteral("btnAddWatch"), QStringLiteral("Přidat zařízení ...")))
    , btnEditWatch(NewButton(QStringLiteral("btnEditWatch"), QStringLiteral("Uprav zařízení ...")))
    , btnHideFilled(NewButton(QStringLiteral("btnHideFilled"), QStringLiteral("Skryj vyplněné")))
    , btnShowHidden(NewButton(QStringLiteral("btnShowHidden"), QStringLiteral("Zobraz skryté")))
    , btnShowOnMap(NewButton(QStringLiteral("btnShowOnMap"), QStringLiteral("Zobraz na mapě")))
{
    setObjectName(QStringLiteral("WatchListPanel"));
    lblWatchList->setObjectName(QStringLiteral("lblWatchList"));
    // The model must be set before the widths are restored and before selectionModel() is used
    // below; the view has no selection model until it has a model.
    vslWatchList->SetWatchListModel(&list.Model());
    RestoreOrFitColumnWidths(
        vslWatchList, settings.GridWatchListColumnsSize, { { WatchListModel::colMac, kWholeMacSample } });

    connect(&list, &WatchDeviceList::CaptionChanged, lblWatchList, &QLabel::setText);
    // An alert scrolls the view to the alerting row.
    connect(&list, &WatchDeviceList::AlertRaised, vslWatchList, &WatchListView::ScrollToRow);
    connect(vslWatchList, &WatchListView::AddRequested, this, &WatchListPanel::AddWatch);
    connect(vslWatchList, &WatchListView::EditRequested, this, &WatchListPanel::EditWatch);
    connect(vslWatchList, &WatchListView::DeleteRequested, this, &WatchListPanel::DeleteWatch);
    connect(vslWatchList, &QAbstractItemView::doubleClicked, this, [this] {
        // A double-click acts only when the map button is enabled, that is, when the selected
        // entry has a position.
        if (btnShowOnMap->isEnabled())
            RequestShowOnMap();
    });
    connect(vslWatchList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &WatchListPanel::UpdateWatchButtons);
    connect(btnAddWatch, &QPushButton::clicked, this, &WatchListPanel::AddWatch);
    // Edit acts on the focused row. EditWatch returns without doing anything for -1 or a row out
    // of range.
    connect(btnEditWatch, &QPushButton::clicked, this, [this] { EditWatch(vslWatchList->FocusedRow()); });
    connect(btnHideFilled, &QPushButton::clicked, &list, &WatchDeviceList::HideAllFilledDevices);
    connect(btnShowHidden, &QPushButton::clicked, &list, &WatchDeviceList::ShowHiddenDevices);
    connect(btnShowOnMap, &QPushButton::clicked, this, &WatchListPanel::RequestShowOnMap);

    auto* menu = new QMenu(vslWatchList);
    menu->setObjectName(QStringLiteral("pmWatchList"));
    // Each action's text is translated and the action gets an object name. addAction with a
    // receiver and a slot connects the trigger directly.
    const auto addItem = [menu](const char* objectName, const QString& text, auto* receiver, auto slot) {
        menu->addAction(TrText(text), receiver, slot)->setObjectName(QString::fromLatin1(objectName));
    };
    addItem("mniSkrytOznacenyRadek", QStringLiteral("Skrýt označený řádek"), this, &WatchListPanel::HideFocusedRow);
    addItem("mniSkrytVyplnene", QStringLiteral("Skryj všechna vyplněná zařízení"), &list,
            &WatchDeviceList::HideAllFilledDevices);
    addItem("mniZobrazitSkryte", QStringLiteral("Zobrazit skryté řádky"), &list, &WatchDeviceList::ShowHiddenDevices);
    addItem("mniVyprazdnit", QStringLiteral("Vyprázdnit"), &list, &WatchDeviceList::EmptyWatchList);
    menu->addSeparator();
    addItem("mniUlozitCsv", QStringLiteral("Uložit do CSV souboru"), this, &WatchListPanel::ExportCsv);
    addItem("mniNacistCsv", QStringLiteral("Načíst z CSV souboru"), this, &WatchListPanel::ImportCsv);
    vslWatchList->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vslWatchList, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(vslWatchList->viewport()->mapToGlobal(at)); });

    auto* buttons = new QVBoxLayout;
    for (QPushButton* button : { btnAddWatch, btnEditWatch, btnHideFilled, btnShowHidden, btnShowOnMap })
        buttons->addWidget(button);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(vslWatchList, 1);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(lblWatchList);
    layout->addLayout(row, 1);
    // With no selection, the edit and map buttons start disabled.
    UpdateWatchButtons();
}

QPushButton* WatchListPanel::NewButton(const QString& objectName, const QString& text)
{
    auto* button = new QPushButton(TrText(text), this);
    button->setObjectName(objectName);
    return button;
}

WatchListView* WatchListPanel::List() const
{
    return vslWatchList;
}

void WatchListPanel::AddWatch()
{
    // Matching stays off through both the dialog and the add.
    const TWatchListEditScope editing(FList);
    TfAddWatch dialog(this);
    dialog.SetForAdd();
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TWatchDialogTexts texts = dialog.Texts();
    try {
        // Any std::exception thrown by the add is reported with its dynamic type name and message.
        // It does not escape into the event loop.
        FList.AddWatchToList(texts.Mac, texts.Ssid, texts.RadioName, texts.Freq, true);
    } catch (const std::exception& failure) {
        ShowErrorBox(TrText(QStringLiteral("Neocekavana chyba pri vkladani do watchlistu: \""))
                     + QString::fromLatin1(typeid(failure).name()) + QStringLiteral("\" -> ")
                     + QString::fromLocal8Bit(failure.what()));
    }
}

void WatchListPanel::EditWatch(int row)
{
    if (row < 0 || row >= FList.Count())
        return;
    // Matching goes on while the dialog is open, and an alert re-sorts the
    // list: the edit goes to the entry, wherever it stands by then.
    const TWatchRlanDevice* edited = &FList.Device(row);
    TfAddWatch dialog(this);
    dialog.SetForEdit(WatchDialogTextsOf(*edited));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // IndexOf finds the entry's current row by address. A result of -1 means the list no longer
    // holds the entry, and the edit is dropped.
    const int index = FList.IndexOf(edited);
    if (index < 0)
        return;
    const TWatchDialogTexts texts = dialog.Texts();
    FList.UpdateWatchList(index, texts.Mac, texts.Ssid, texts.RadioName, texts.Freq, texts.Souradnice,
                          texts.CasZachyceni, texts.SouradniceZachyceni, texts.Level, texts.Poznamka);
}

void WatchListPanel::DeleteWatch(int row)
{
    if (row < 0 || row >= FList.Count())
        return;
    // Matching is paused, so no alert can re-sort the list while the question is open. The row
    // still names the same entry when it is deleted.
    const TWatchListEditScope editing(FList);
    if (ConfirmAction(TrText(QStringLiteral("Opravdu chceš vymazat vybrané zařízení?")),
                      TrText(QStringLiteral("Mazání"))))
        FList.DeleteWatch(row);
}

void WatchListPanel::HideFocusedRow()
{
    // The focused row, not the selection, decides which entry is hidden.
    FList.HideWatch(vslWatchList->FocusedRow());
}

void WatchListPanel::ExportCsv()
{
    // An empty list gives a warning and no file dialog.
    if (FList.Count() == 0) {
        ShowWarningBox(TrText(QStringLiteral("Není co ukládat, watchlist je prázdný!")));
        return;
    }
    QString path = QFileDialog::getSaveFileName(this, TrText(QStringLiteral("Uložit soubor")), QString(), kCsvFilter);
    if (path.isEmpty())
        return;
    // ".csv" is appended when missing, so "list" becomes "list.csv". The check is case-sensitive:
    // "list.CSV" becomes "list.CSV.csv".
    if (!path.endsWith(QStringLiteral(".csv")))
        path += QStringLiteral(".csv");
    if (FList.SaveWatchListCsv(path))
        ShowInfoBox(TrText(QStringLiteral("Soubor byl uložen.")));
    else
        ShowErrorBox(TrFormat(QStringLiteral("Soubor \"%s\" nelze zapsat!"), { path }));
}

void WatchListPanel::ImportCsv()
{
    const QString path =
        QFileDialog::getOpenFileName(this, TrText(QStringLiteral("Otevřít soubor")), QString(), kCsvFilter);
    if (path.isEmpty())
        return;
    // Only an existing regular file is loaded. A directory or a missing path gives an error
    // instead.
    if (!QFileInfo(path).isFile()) {
        ShowErrorBox(TrFormat(QStringLiteral("Soubor \"%s\" nexistuje!"), { path }));
        return;
    }
    FList.LoadWatchListCsv(path);
    // The info box is shown after every load attempt.
    ShowInfoBox(TrText(QStringLiteral("Soubor byl načten.")));
}

void WatchListPanel::UpdateWatchButtons()
{
    const QModelIndexList selected = vslWatchList->selectionModel()->selectedRows();
    btnAddWatch->setEnabled(true);
    btnHideFilled->setEnabled(true);
    btnShowHidden->setEnabled(true);
    btnEditWatch->setEnabled(!selected.isEmpty());
    // The map button needs a selection whose first row is in range and whose entry has a position.
    // With several rows selected, only the first one counts.
    btnShowOnMap->setEnabled(!selected.isEmpty() && selected.first().row() < FList.Count()
                             && FList.Device(selected.first().row()).HasPosition());
}

void WatchListPanel::RequestShowOnMap()
{
    const int row = vslWatchList->FocusedRow();
    // Range and position are checked again, because the focused row can differ from the selection
    // that set the button state.
    if (row >= 0 && row < FList.Count() && FList.Device(row).HasPosition())
        emit ShowOnMap(FList.Device(row).Mac);
}
