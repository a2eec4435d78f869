/*
 * Runs a two-list dialog: operators from the registry, and the offences of whichever operator is
 * focused. Each list is backed by an in-memory vector that a TRecordListModel reads through
 * lambdas. After a vector is replaced, the model must be Reset. After a single row changes or goes
 * away, the matching row call is made. Loading operators always ends by reloading offences, and
 * moving the current operator row reloads them too. Keys, the context menu and double-clicks all
 * lead to the same Add/Edit/Delete methods, and each database step in them runs inside
 * RunReported.
 */
#include "browse/widgets/TfSezpro.h"

#include "browse/TRecordListModel.h"
#include "browse/widgets/RegistryList.h"
#include "browse/widgets/TRegistryListView.h"
#include "browse/widgets/TfProh.h"
#include "browse/widgets/TfProv.h"
#include "core/SystemDateTime.h"
#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"
#include "core/widgets/RowNavigationView.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/widgets/RunReported.h"
#include "settings/TNastaveni.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// Insert, or the plus key on the numeric keypad; a main-keyboard plus has no KeypadModifier and
// does not count.
bool IsAddKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Insert
        || (key->key() == Qt::Key_Plus && (key->modifiers() & Qt::KeypadModifier));
}

// Delete, or the keypad minus, under the same keypad-only rule as the add key.
bool IsDeleteKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Delete
        || (key->key() == Qt::Key_Minus && (key->modifiers() & Qt::KeypadModifier));
}

// Accepts both the main Return key and the keypad Enter key.
bool IsEnterKey(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The list gets stretch factor 1, so extra height goes to it and the count label keeps its natural
// height below it.
QWidget* Column(QLabel* label, QWidget* list, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list, 1);
    layout->addWidget(label);
    return box;
}

} // namespace

TfSezpro::TfSezpro(TDbConnection& connection, TNastaveni& settings, int64_t MacDbID, QWidget* parent)
    : QDialog(parent)
    , vslProvozovatele(new TRegistryListView(this))
    , vslProhresky(new RowNavigationView(this))
    , lblSezCnt(new QLabel(this))
    , lblProhCnt(new QLabel(this))
    , FConnection(connection)
    , FSettings(settings)
    , FRegistry(connection)
    , FMacID(MacDbID)
{
    setObjectName(QStringLiteral("fSezpro"));
    setWindowTitle(TrText(QStringLiteral("Seznam provozovatelů a prohřešků")));
    vslProvozovatele->setObjectName(QStringLiteral("vslProvozovatele"));
    vslProhresky->setObjectName(QStringLiteral("vslProhresky"));
    lblSezCnt->setObjectName(QStringLiteral("lblSezCnt"));
    lblProhCnt->setObjectName(QStringLiteral("lblProhCnt"));

    // The lambdas read PoleProvozovatelu live rather than a copy, so row must be below the
    // vector's size. Line breaks in the note become spaces to keep each cell on one line.
    FOperatorModel = new TRecordListModel(
        { TrText(QStringLiteral("Název")), TrText(QStringLiteral("Adresa")),
            TrText(QStringLiteral("Poznámka")) },
        [this] { return static_cast<int>(PoleProvozovatelu.size()); },
        [this](int row, int column) {
            const TProvozovatel& record = PoleProvozovatelu[row];
            return column == 0 ? record.Name
                : column == 1  ? record.Address
                               : QString(record.Note).replace(u'\n', u' ');
        },
        this);
    // "\r\n" is replaced before the lone '\n'. Done the other way round, "a\r\nb" would keep its
    // '\r' and become "a\r b"; in this order it becomes "a b".
    FOffenceModel = new TRecordListModel(
        { TrText(QStringLiteral("Datum")), TrText(QStringLiteral("Zpráva")),
            TrText(QStringLiteral("Prohřešek")), TrText(QStringLiteral("Poznámka")) },
        [this] { return static_cast<int>(PoleProhresku.size()); },
        [this](int row, int column) {
            const TProhresek& record = PoleProhresku[row];
            switch (column) {
            case 0:
                // Only the date part of Datum is shown; the time is dropped.
                return SystemDateText(record.Datum.date());
            case 1:
                return record.Zprava;
            case 2:
                return record.DruhProhresku;
            default:
                return QString(record.Note)
                    .replace(QStringLiteral("\r\n"), QStringLiteral(" "))
                    .replace(u'\n', u' ');
            }
        },
        this);
    SetUpRegistryList(vslProvozovatele, FOperatorModel);
    SetUpRegistryList(vslProhresky, FOffenceModel);
    // Both lists share this dialog's key filter and menu. The lambda captures list, so ShowMenu
    // knows which list asked.
    for (RowNavigationView* list : { vslProvozovatele, vslProhresky }) {
        list->installEventFilter(this);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(list, &QWidget::customContextMenuRequested, this,
            [this, list](const QPoint& pos) { ShowMenu(list, pos); });
    }
    connect(vslProvozovatele, &QAbstractItemView::doubleClicked, this, &TfSezpro::EditOperator);
    connect(vslProhresky, &QAbstractItemView::doubleClicked, this, &TfSezpro::EditOffence);
    // Moving to another operator row reloads that operator's offences from the database.
    connect(vslProvozovatele->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this] { RunReported([this] { NactiProhresky(); }); });

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(Column(lblSezCnt, vslProvozovatele, splitter));
    splitter->addWidget(Column(lblProhCnt, vslProhresky, splitter));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    resize(800, 600);
    // Initial load; it also fills the offence list for whatever row ends up focused.
    RunReported([this] { NactiProvozovatele(); });
}

TfSezpro::~TfSezpro()
{
    // On close, CommitWork is called for the connection's ibtrHlavni, again through RunReported.
    RunReported([this] { CommitWork(&FConnection.ibtrHlavni, true); });
}

// Gives -1 when the list has no current index; callers use that as "nothing focused".
int TfSezpro::FocusedOperator() const
{
    const QModelIndex current = vslProvozovatele->currentIndex();
    return current.isValid() ? current.row() : -1;
}

int TfSezpro::FocusedOffence() const
{
    const QModelIndex current = vslProhresky->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void TfSezpro::NactiProvozovatele()
{
    // The key of the focused operator is saved before the vector is replaced, because the same
    // operator may land on another row. For example, ProvID 42 on row 3 may come back on row 5,
    // and FocusNaProvozovatele then finds it by key.
    const int focused = FocusedOperator();
    const int64_t focusedId = focused >= 0 ? PoleProvozovatelu[focused].ProvID : -1;
    PoleProvozovatelu = FRegistry.NactiProvozovatele();
    FOperatorModel->Reset();
    // The count comes from a separate registry query (OperatorCount), not from the size of the
    // vector.
    lblSezCnt->setText(QString::number(FRegistry.OperatorCount()) + TrText(QStringLiteral(" provozovatelů")));
    FocusNaProvozovatele(focusedId);
    // This explicit reload is needed when focus stays on the same row, because Qt emits no
    // currentRowChanged then.
    NactiProhresky();
}

void TfSezpro::NactiProhresky()
{
    const int focused = FocusedOperator();
    // With no focused operator, the offence list and its count are emptied and no query is run.
    if (focused < 0) {
        PoleProhresku.clear();
        FOffenceModel->Reset();
        lblProhCnt->setText(QStringLiteral("0") + TrText(QStringLiteral(" prohřešků")));
        return;
    }
    const int64_t provider = PoleProvozovatelu[focused].ProvID;
    PoleProhresku = FRegistry.NactiProhresky(provider);
    FOffenceModel->Reset();
    // As with operators, the label shows the registry's OffenceCount for the provider rather than
    // the size of PoleProhresku.
    lblProhCnt->setText(
        QString::number(FRegistry.OffenceCount(provider)) + TrText(QStringLiteral(" prohřešků")));
}

void TfSezpro::FocusNaProvozovatele(int64_t ProvID)
{
    // Keys of zero or less are ignored, so the -1 that stands for "nothing focused" does nothing
    // here. The scan focuses the first row with a matching key; if no row matches, focus is left
    // as it was.
    if (ProvID <= 0)
        return;
    for (size_t row = 0; row < PoleProvozovatelu.size(); ++row)
        if (PoleProvozovatelu[row].ProvID == ProvID) {
            vslProvozovatele->setCurrentIndex(FOperatorModel->index(static_cast<int>(row), 0));
            return;
        }
}

void TfSezpro::AddOperator()
{
    // The dialog starts from an empty record. Cancelling it touches nothing.
    TfProv dialog(TProvozovatel(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TProvozovatel entered = dialog.Operator();
    // The insert returns the new key, and the full reload that follows is what lets the new
    // operator get the focus.
    RunReported([&] {
        const int64_t key = FRegistry.AddProvToDb(entered.Name, entered.Address, entered.Note);
        NactiProvozovatele();
        FocusNaProvozovatele(key);
    });
}

void TfSezpro::EditOperator()
{
    const int index = FocusedOperator();
    if (index < 0)
        return;
    TfProv dialog(PoleProvozovatelu[index], this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const TProvozovatel edited = dialog.Operator();
    // The database update runs before the vector is changed, so if UpdateProv throws, the vector
    // keeps the old record. Only this one row is refreshed; nothing is reloaded.
    RunReported([&] {
        FRegistry.UpdateProv(edited);
        PoleProvozovatelu[index] = edited;
        FOperatorModel->RowChanged(index);
    });
}

void TfSezpro::DeleteOperator()
{
    const int index = FocusedOperator();
    if (index < 0)
        return;
    // The prompt warns that the operator's offences are deleted along with it.
    if (!ConfirmAction(TrText(QStringLiteral(
                           "Opravdu chceš vymazat vybraného provozovatele a k němu přiřazené prohřešky?")),
            TrText(QStringLiteral("Mazání"))))
        return;
    // The row is removed only after the database delete. Wrapping the erase in Begin/EndRemoveRow
    // lets the view drop that single row. The offences are then reloaded for whichever operator is
    // now current.
    RunReported([&] {
        FRegistry.DeleteProvFromDb(PoleProvozovatelu[index].ProvID);
        FOperatorModel->BeginRemoveRow(index);
        PoleProvozovatelu.erase(PoleProvozovatelu.begin() + index);
        FOperatorModel->EndRemoveRow();
        lblSezCnt->setText(
            QString::number(FRegistry.OperatorCount()) + TrText(QStringLiteral(" provozovatelů")));
        NactiProhresky();
    });
}

void TfSezpro::AddOffence()
{
    const int focused = FocusedOperator();
    // An offence always belongs to an operator, so the command stops with an error box when none
    // is focused.
    if (focused < 0) {
        ShowErrorBox(TrText(QStringLiteral("Vyber provozovatele, kterému bude prohřešek přiřazen!")));
        return;
    }
    TProhresek offence;
    offence.MacID = FMacID;
    offence.PrvID = PoleProvozovatelu[focused].ProvID;
    QString device;
    // The device text for the new offence is looked up first. If that step fails (RunReported
    // returns false), the dialog is never shown.
    if (!RunReported([&] { device = FRegistry.DeviceOfOffence(offence).value_or(QString()); }))
        return;
    TfProh dialog(offence, PoleProvozovatelu[focused].Name, device, FSettings.ProhListStr, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunReported([&] {
        TProhresek entered = dialog.Prohresek();
        // An empty device text, including no value at all, stores MacID -1. For example, with
        // FMacID 17 and no device found, the offence is saved untied to any device.
        if (device.isEmpty())
            entered.MacID = -1;
        FRegistry.AddProhToDb(entered);
        NactiProhresky();
    });
}

void TfSezpro::EditOffence()
{
    const int operatorIndex = FocusedOperator();
    const int index = FocusedOffence();
    // Both an operator and an offence must be focused.
    if (operatorIndex < 0 || index < 0)
        return;
    TProhresek offence = PoleProhresku[index];
    QString device;
    if (!RunReported([&] {
            const std::optional<QString> text = FRegistry.DeviceOfOffence(offence);
            device = text.value_or(QString());
            // When the registry finds no device for the stored MacID, the copy shown in the dialog
            // gets MacID -1.
            if (!text)
                offence.MacID = -1;
        }))
        return;
    // The -1 is also written into the vector, so the shown row matches what the dialog edits even
    // if the dialog is then cancelled.
    PoleProhresku[index].MacID = offence.MacID;
    TfProh dialog(offence, PoleProvozovatelu[operatorIndex].Name, device, FSettings.ProhListStr, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunReported([&] {
        FRegistry.UpdateProh(dialog.Prohresek());
        NactiProhresky();
    });
}

void TfSezpro::DeleteOffence()
{
    const int index = FocusedOffence();
    if (index < 0)
        return;
    if (!ConfirmAction(TrText(QStringLiteral("Opravdu chceš vymazat vybraný prohřešek?")),
            TrText(QStringLiteral("Mazání"))))
        return;
    RunReported([&] {
        FRegistry.DeleteProhFromDb(PoleProhresku[index].PrhID);
        FOffenceModel->BeginRemoveRow(index);
        PoleProhresku.erase(PoleProhresku.begin() + index);
        FOffenceModel->EndRemoveRow();
        // Unlike the reload path, this count is the vector's size after the erase, not a registry
        // query.
        lblProhCnt->setText(QString::number(PoleProhresku.size()) + TrText(QStringLiteral(" prohřešků")));
    });
}

bool TfSezpro::eventFilter(QObject* watched, QEvent* event)
{
    // Only key presses on the two lists are handled here; every other event goes to the base
    // filter.
    if (event->type() == QEvent::KeyPress && (watched == vslProvozovatele || watched == vslProhresky)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool operators = watched == vslProvozovatele;
        if (IsAddKey(key))
            operators ? AddOperator() : AddOffence();
        else if (IsDeleteKey(key))
            operators ? DeleteOperator() : DeleteOffence();
        else if (IsEnterKey(key))
            operators ? EditOperator() : EditOffence();
        else
            return QDialog::eventFilter(watched, event);
        // Keys that were handled are consumed, so the list does not also act on Delete or Enter
        // itself.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfSezpro::ShowMenu(RowNavigationView* list, const QPoint& pos)
{
    const bool operators = list == vslProvozovatele;
    QMenu menu(this);
    QAction* add = menu.addAction(
        TrText(operators ? QStringLiteral("Přidat provozovatele") : QStringLiteral("Přidat prohřešek")));
    QAction* edit = menu.addAction(
        TrText(operators ? QStringLiteral("Upravit provozovatele") : QStringLiteral("Upravit prohřešek")));
    QAction* remove = menu.addAction(
        TrText(operators ? QStringLiteral("Smazat provozovatele") : QStringLiteral("Smazat prohřešek")));
    // Add stays enabled at all times; Edit and Delete are enabled only while the list has a
    // focused row.
    const bool focused = (operators ? FocusedOperator() : FocusedOffence()) >= 0;
    edit->setEnabled(focused);
    remove->setEnabled(focused);
    // pos is in viewport coordinates, so it is mapped from the viewport. If the menu is dismissed,
    // chosen matches none of the actions and nothing runs.
    QAction* chosen = menu.exec(list->viewport()->mapToGlobal(pos));
    if (chosen == add)
        operators ? AddOperator() : AddOffence();
    else if (chosen == edit)
        operators ? EditOperator() : EditOffence();
    else if (chosen == remove)
        operators ? DeleteOperator() : DeleteOffence();
}
