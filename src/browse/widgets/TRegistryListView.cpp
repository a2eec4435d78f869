/*
 * Replaces the view's keyboard search with a prefix search over the first column that keeps adding
 * typed keys, delegating the match to IncrementalSearchRow.
 */
#include "browse/widgets/TRegistryListView.h"

#include "browse/IncrementalSearch.h"

#include <QApplication>

TRegistryListView::TRegistryListView(QWidget* parent)
    : RowNavigationView(parent)
{
}

void TRegistryListView::keyboardSearch(const QString& search)
{
    if (search.isEmpty() || !model() || model()->rowCount() == 0)
        return;
    // A pause longer than the platform's key input interval starts a new typed string.
    if (!FLastKey.isValid() || FLastKey.elapsed() > QApplication::keyboardInputInterval())
        FTyped.clear();
    FLastKey.start();
    FTyped += search;
    const QModelIndex current = currentIndex();
    // When only this key has been typed, the search starts below the current row, so repeating a
    // letter moves on; a longer string checks the current row first.
    const int from = !current.isValid()  ? 0
        : FTyped.size() == search.size() ? current.row() + 1
                                         : current.row();
    const int row = IncrementalSearchRow(FTyped, from, model()->rowCount(),
        [this](int row) { return model()->index(row, 0).data().toString(); });
    if (row < 0)
        return;
    setCurrentIndex(model()->index(row, 0));
    scrollTo(currentIndex());
}
