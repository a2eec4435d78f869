/*
 * A read-only table view with single-row selection, plus its own Home/End and wheel handling.
 * keyPressEvent and wheelEvent move the current index. FirstVisibleRow finds the row to go to, and
 * FocusRow makes it current in the current column and scrolls to it.
 */
#include "RowNavigationView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QWheelEvent>

RowNavigationView::RowNavigationView(QWidget* parent)
    : QTableView(parent)
{
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    // Each row is as high as the font plus 4 pixels.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    horizontalHeader()->setHighlightSections(false);
}

void RowNavigationView::keyPressEvent(QKeyEvent* event)
{
    const bool home = event->key() == Qt::Key_Home;
    // Other keys, a missing model or an empty model fall back to the table's own handling.
    if ((!home && event->key() != Qt::Key_End) || !model() || model()->rowCount() == 0) {
        QTableView::keyPressEvent(event);
        return;
    }
    // When every row is hidden the search gives -1 and FocusRow does nothing, but the key is still
    // consumed.
    FocusRow(home ? FirstVisibleRow(0, 1) : FirstVisibleRow(model()->rowCount() - 1, -1));
}

void RowNavigationView::wheelEvent(QWheelEvent* event)
{
    const int delta = event->angleDelta().y();
    if (delta == 0 || !model()) {
        QTableView::wheelEvent(event);
        return;
    }
    // A negative delta, the wheel turned towards the user, moves down.
    const QModelIndex next = moveCursor(delta < 0 ? MoveDown : MoveUp, Qt::NoModifier);
    if (next.isValid())
        setCurrentIndex(next);
    // Accepted, so the view does not also scroll by itself.
    event->accept();
}

void RowNavigationView::FocusRow(int row)
{
    if (row < 0)
        return;
    // Keeps the column of the current cell, or uses column 0 when there is none.
    const int column = currentIndex().isValid() ? currentIndex().column() : 0;
    setCurrentIndex(model()->index(row, column));
    scrollTo(currentIndex());
}

int RowNavigationView::FirstVisibleRow(int from, int step) const
{
    // Walks from the given row in steps of +1 or -1 until it leaves the model's rows.
    for (int row = from; row >= 0 && row < model()->rowCount(); row += step)
        if (!isRowHidden(row))
            return row;
    return -1;
}
