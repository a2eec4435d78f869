#pragma once

#include <QString>

class QAbstractItemView;
class QHeaderView;

// The widths of all columns in column order, each followed by ";" ("120;80;").
QString SaveColumnWidths(const QHeaderView* header);
// Column i takes the i-th number of the text; a column whose item is not a
// number keeps its width, items beyond the last column are ignored.
void LoadColumnWidths(QHeaderView* header, const QString& text);

// The same for a tree or table view (its horizontal header); other views
// have no columns: an empty text, nothing loaded.
QString SaveColumnWidths(const QAbstractItemView* view);
void LoadColumnWidths(QAbstractItemView* view, const QString& text);
