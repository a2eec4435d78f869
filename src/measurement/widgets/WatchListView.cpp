/*
 * A table view for the watch list that turns keys into requests for others to act on and keeps its
 * hidden rows in step with the watch-list model. Insert or the keypad plus signals an add, Delete
 * or the keypad minus a delete of the focused row, and Enter an edit of it; any other key goes to
 * the base row navigation. SetWatchListModel stores the model, forwards each row's hide change to
 * setRowHidden, and re-applies every row's hidden flag whenever the model resets, changes layout,
 * or gains or loses rows.
 */
#include "WatchListView.h"

#include "measurement/WatchListModel.h"

#include <QKeyEvent>

WatchListView::WatchListView(QWidget* parent)
    : RowNavigationView(parent)
{
    setObjectName(QStringLiteral("vslWatchList"));
}

void WatchListView::SetWatchListModel(WatchListModel* model)
{
    FModel = model;
    setModel(model);
    // Single-row hide changes go straight to the view.
    connect(model, &WatchListModel::RowHiddenStateChanged, this, &WatchListView::setRowHidden);
    connect(model, &QAbstractItemModel::layoutChanged, this, &WatchListView::SyncHiddenRows);
    connect(model, &QAbstractItemModel::modelReset, this, &WatchListView::SyncHiddenRows);
    connect(model, &QAbstractItemModel::rowsInserted, this, &WatchListView::SyncHiddenRows);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &WatchListView::SyncHiddenRows);
    // Rows the model already holds get their hidden state now, not at its next change.
    SyncHiddenRows();
}

int WatchListView::FocusedRow() const
{
    // -1 when nothing is current, e.g. on an empty list; the key handling sends delete and edit
    // only for a row of at least 0.
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void WatchListView::ScrollToRow(int row)
{
    // No model, or a row outside 0..rowCount-1, leaves the view where it is.
    if (model() && row >= 0 && row < model()->rowCount())
        scrollTo(model()->index(row, 0), QAbstractItemView::PositionAtCenter);
}

void WatchListView::keyPressEvent(QKeyEvent* event)
{
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    const int key = event->key();
    // Only the keypad's plus and minus count; the main keyboard's go to the base class.
    if (key == Qt::Key_Insert || (keypad && key == Qt::Key_Plus)) {
        emit AddRequested();
    } else if ((key == Qt::Key_Delete || (keypad && key == Qt::Key_Minus)) && FocusedRow() >= 0) {
        emit DeleteRequested(FocusedRow());
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && FocusedRow() >= 0) {
        emit EditRequested(FocusedRow());
    } else {
        RowNavigationView::keyPressEvent(event);
        return;
    }
    // Only the handled keys get here; the others have already returned after the base class.
    event->accept();
}

void WatchListView::SyncHiddenRows()
{
    // Before a model is set there is nothing to apply.
    if (!FModel)
        return;
    for (int row = 0; row < FModel->rowCount(); ++row)
        setRowHidden(row, FModel->IsRowHidden(row));
}
