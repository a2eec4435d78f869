/*
 * Shared frame for the favourite point and drawing lists. It lays out a read-only single-row
 * table, side buttons and a bottom bar, and turns clicks into calls of the subclass's AddItem,
 * EditItem, DeleteItem and SaveItems. The subclass must call SetModel once its model exists,
 * because selection tracking and button state start there. FChanged rises after an accepted add or
 * edit, a confirmed delete and any click on the show box. Save writes through SaveItems and then
 * accepts, while Zrušit only rejects.
 */
#include "TfObjectList.h"

#include "core/Translation.h"
#include "core/widgets/MessageDialogs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// With autoDefault off, a focused list button does not become the dialog's default for Enter.
QPushButton* NewButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

} // namespace

TfObjectList::TfObjectList(const QString& objectName, const TTexts& texts, bool showOnMap, QWidget* parent)
    : QDialog(parent)
    , vslSeznam(new QTableView(this))
    , chkZobrazovat(new QCheckBox(texts.ShowOnMap, this))
    , btnPridej(NewButton(QStringLiteral("btnPridej"), texts.Add, this))
    , btnUprav(NewButton(QStringLiteral("btnUprav"), texts.Edit, this))
    , btnSmaz(NewButton(QStringLiteral("btnSmaz"), texts.Delete, this))
    , btnUlozit(NewButton(QStringLiteral("btnUlozit"), TrText(QString::fromUtf8("Uložit")), this))
    , btnZrusit(NewButton(QStringLiteral("btnZrusit"), TrText(QString::fromUtf8("Zrušit")), this))
    , FDeleteQuestion(texts.DeleteQuestion)
{
    setObjectName(objectName);
    setWindowTitle(texts.Title);
    vslSeznam->setObjectName(QStringLiteral("vslSeznam"));
    chkZobrazovat->setObjectName(QStringLiteral("chkZobrazovat"));
    chkZobrazovat->setChecked(showOnMap);
    vslSeznam->setSelectionBehavior(QAbstractItemView::SelectRows);
    vslSeznam->setSelectionMode(QAbstractItemView::SingleSelection);
    vslSeznam->setEditTriggers(QAbstractItemView::NoEditTriggers);
    vslSeznam->verticalHeader()->hide();
    vslSeznam->horizontalHeader()->setStretchLastSection(true);
    resize(820, 420);

    auto* side = new QVBoxLayout;
    for (QPushButton* button : { btnPridej, btnUprav, btnSmaz })
        side->addWidget(button);
    side->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(vslSeznam, 1);
    middle->addLayout(side);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(chkZobrazovat);
    bottom->addStretch();
    bottom->addWidget(btnZrusit);
    bottom->addWidget(btnUlozit);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(middle);
    layout->addLayout(bottom);

    connect(btnPridej, &QPushButton::clicked, this, &TfObjectList::Add);
    connect(btnUprav, &QPushButton::clicked, this, &TfObjectList::Edit);
    connect(vslSeznam, &QTableView::doubleClicked, this, &TfObjectList::Edit);
    connect(btnSmaz, &QPushButton::clicked, this, &TfObjectList::Delete);
    connect(btnUlozit, &QPushButton::clicked, this, &TfObjectList::Save);
    connect(btnZrusit, &QPushButton::clicked, this, &QDialog::reject);
    // Any click marks a change, even one that puts the box back to its first state.
    connect(chkZobrazovat, &QCheckBox::clicked, this, [this] { FChanged = true; });
}

void TfObjectList::SetModel(QAbstractItemModel* model)
{
    // The view creates its selection model only in setModel, so the selectionChanged connection
    // has to come after it.
    vslSeznam->setModel(model);
    connect(vslSeznam->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfObjectList::UpdateButtons);
    // Rows removed by DeleteItem refresh the buttons too.
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TfObjectList::UpdateButtons);
    vslSeznam->resizeColumnsToContents();
    // Called directly because no signal fires for the initial empty selection; this leaves edit
    // and delete disabled.
    UpdateButtons();
}

bool TfObjectList::ShowOnMap() const
{
    return chkZobrazovat->isChecked();
}

int TfObjectList::SelectedRow() const
{
    const QModelIndexList rows = vslSeznam->selectionModel()->selectedRows();
    // With single selection, the first selected row is the only one; -1 means none is selected.
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfObjectList::UpdateButtons()
{
    // Before SetModel the view has no selection model, so that case is tested first and gives
    // false.
    const bool selected = vslSeznam->selectionModel() && SelectedRow() >= 0;
    btnUprav->setEnabled(selected);
    btnSmaz->setEnabled(selected);
}

void TfObjectList::Add()
{
    if (AddItem())
        FChanged = true;
}

void TfObjectList::Edit()
{
    const int row = SelectedRow();
    // Double clicks land here too; the index the signal carries is dropped and the selected row is
    // used.
    if (row >= 0 && EditItem(row))
        FChanged = true;
}

void TfObjectList::Delete()
{
    const int row = SelectedRow();
    // When no row is selected or the question is declined, nothing is deleted and nothing is
    // marked.
    if (row < 0 || !ConfirmAction(FDeleteQuestion))
        return;
    DeleteItem(row);
    FChanged = true;
}

void TfObjectList::Save()
{
    // The list is written before accept, so a caller seeing Accepted knows SaveItems has run.
    SaveItems();
    accept();
}
