/*
 * Lists the vendors of FRegistry in a table of MAC and name, and adds, edits and deletes them from
 * keys, a context menu or a double click. PoleVyrobcu holds the rows and the model reads it
 * through callbacks, so every change to the vector is paired with a model reset, row change or row
 * removal. Each action runs in RunReported. The destructor commits the main transaction, and
 * column widths are saved to the settings on every resize.
 */
#include "browse/widgets/TfSezVyrobcu.h"

#include "browse/TRecordListModel.h"
#include "browse/widgets/RegistryList.h"
#include "browse/widgets/TRegistryListView.h"
#include "browse/widgets/TfVyr.h"
#include "core/Translation.h"
#include "core/widgets/ColumnWidths.h"
#include "core/widgets/MessageDialogs.h"
#include "core/widgets/RowNavigationView.h"
#include "database/DbWork.h"
#include "database/TDbConnection.h"
#include "database/widgets/RunReported.h"
#include "settings/TNastaveni.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

TfSezVyrobcu::TfSezVyrobcu(TDbConnection& connection, TNastaveni& settings, QWidget* parent)
    : QDialog(parent)
    , vslVyrobci(new TRegistryListView(this))
    , lblSezCnt(new QLabel(this))
    , FConnection(connection)
    , FSettings(settings)
    , FRegistry(connection)
{
    setObjectName(QStringLiteral("fSezVyrobcu"));
    setWindowTitle(TrText(QStringLiteral("Seznam výrobců")));
    vslVyrobci->setObjectName(QStringLiteral("vslVyrobci"));
    lblSezCnt->setObjectName(QStringLiteral("lblSezCnt"));
    FModel = new TRecordListModel(
        { QStringLiteral("MAC"), TrText(QStringLiteral("Výrobce")) },
        [this] { return static_cast<int>(PoleVyrobcu.size()); },
        [this](int row, int column) { return column == 0 ? PoleVyrobcu[row].Mac : PoleVyrobcu[row].Name; },
        this);
    SetUpRegistryList(vslVyrobci, FModel);
    LoadColumnWidths(vslVyrobci, FSettings.GridVyrobceListColumnsSize);
    // Each resize stores all the column widths back into the settings.
    connect(vslVyrobci->horizontalHeader(), &QHeaderView::sectionResized, this,
        [this] { FSettings.GridVyrobceListColumnsSize = SaveColumnWidths(vslVyrobci); });
    vslVyrobci->installEventFilter(this);
    vslVyrobci->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(vslVyrobci, &QWidget::customContextMenuRequested, this, &TfSezVyrobcu::ShowMenu);
    connect(vslVyrobci, &QAbstractItemView::doubleClicked, this, &TfSezVyrobcu::EditVendor);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(vslVyrobci, 1);
    layout->addWidget(lblSezCnt);
    resize(600, 600);
    // The list is loaded once, when the dialog opens.
    RunReported([this] { NactiVyrobce(); });
}

TfSezVyrobcu::~TfSezVyrobcu()
{
    // Closing the list commits the main transaction inside RunReported.
    RunReported([this] { CommitWork(&FConnection.ibtrHlavni, true); });
}

int TfSezVyrobcu::FocusedVendor() const
{
    const QModelIndex current = vslVyrobci->currentIndex();
    // -1 when no row has focus; edit and delete then do nothing.
    return current.isValid() ? current.row() : -1;
}

void TfSezVyrobcu::NactiVyrobce()
{
    PoleVyrobcu = FRegistry.NactiVyrobce();
    // The model is reset after the vector is replaced, so the view drops the old rows.
    FModel->Reset();
    // Here the count comes from the registry, not from the vector.
    lblSezCnt->setText(QString::number(FRegistry.VendorCount()) + TrText(QStringLiteral(" výrobců")));
}

void TfSezVyrobcu::AddVendors()
{
    TfVyr dialog(QString(), QString(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunReported([&] {
        // When the registry declines the import, the list is not reloaded.
        if (!FRegistry.ImportujVyrobce(dialog.Mac(), dialog.Name()))
            return;
        NactiVyrobce();
    });
}

void TfSezVyrobcu::EditVendor()
{
    const int index = FocusedVendor();
    if (index < 0)
        return;
    // The dialog starts from the focused row's MAC and name.
    TfVyr dialog(PoleVyrobcu[index].Mac, PoleVyrobcu[index].Name, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    RunReported([&] {
        if (!FRegistry.UpdateVyrobce(PoleVyrobcu[index], dialog.Mac(), dialog.Name()))
            return;
        // Only the edited row is redrawn.
        FModel->RowChanged(index);
    });
}

void TfSezVyrobcu::DeleteVendor()
{
    const int index = FocusedVendor();
    if (index < 0)
        return;
    if (!ConfirmAction(
            TrFormat(QStringLiteral("Opravdu chceš vymazat výrobce \"%s\"?"), { PoleVyrobcu[index].Name }),
            TrText(QStringLiteral("Mazání"))))
        return;
    RunReported([&] {
        // Deleted in the database first; if that throws, the erase below never runs and the row
        // stays in the list.
        FRegistry.DeleteVyrobceFromDb(PoleVyrobcu[index].VyrobceID);
        // The erase is bracketed by the model's remove calls so the view and the vector stay in
        // step; the count label is then updated from the vector.
        FModel->BeginRemoveRow(index);
        PoleVyrobcu.erase(PoleVyrobcu.begin() + index);
        FModel->EndRemoveRow();
        lblSezCnt->setText(QString::number(PoleVyrobcu.size()) + TrText(QStringLiteral(" výrobců")));
    });
}

bool TfSezVyrobcu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == vslVyrobci && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Keypad plus and minus act like Insert and Delete; the same keys on the main keyboard are
        // passed on.
        const bool keypad = key->modifiers() & Qt::KeypadModifier;
        if (key->key() == Qt::Key_Insert || (key->key() == Qt::Key_Plus && keypad))
            AddVendors();
        else if (key->key() == Qt::Key_Delete || (key->key() == Qt::Key_Minus && keypad))
            DeleteVendor();
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            EditVendor();
        else
            return QDialog::eventFilter(watched, event);
        // Handled keys are consumed so the view does not also act on them.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfSezVyrobcu::ShowMenu(const QPoint& pos)
{
    QMenu menu(this);
    QAction* add = menu.addAction(TrText(QStringLiteral("Přidat výrobce")));
    QAction* edit = menu.addAction(TrText(QStringLiteral("Upravit výrobce")));
    QAction* remove = menu.addAction(TrText(QStringLiteral("Smazat výrobce")));
    // Edit and delete need a focused row.
    edit->setEnabled(FocusedVendor() >= 0);
    remove->setEnabled(FocusedVendor() >= 0);
    // The requested position is in viewport coordinates, so it is mapped to global coordinates
    // from the viewport.
    QAction* chosen = menu.exec(vslVyrobci->viewport()->mapToGlobal(pos));
    if (chosen == add)
        AddVendors();
    else if (chosen == edit)
        EditVendor();
    else if (chosen == remove)
        DeleteVendor();
}
