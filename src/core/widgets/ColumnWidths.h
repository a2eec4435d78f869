#pragma once

#include <QMap>
#include <QString>

class QAbstractItemView;
class QHeaderView;
class QTableView;

// A whole MAC address as wide as it can print, for a column that must show it.
extern const QString kWholeMacSample;

// The widths of all columns in column order, each followed by ";" ("120;80;").
QString SaveColumnWidths(const QHeaderView* header);
// Column i takes the i-th number of the text; a column whose item is not a
// number keeps its width, items beyond the last column are ignored.
void LoadColumnWidths(QHeaderView* header, const QString& text);

// The same for a tree or table view (its horizontal header); other views
// have no columns: an empty text, nothing loaded.
QString SaveColumnWidths(const QAbstractItemView* view);
void LoadColumnWidths(QAbstractItemView* view, const QString& text);

// Stored widths win, and every change of them is stored again. Without them
// the columns follow their contents (TContentColumnFit), each at least as
// wide as its sample text (column -> text), and only the widths the user
// sets are stored. stored must outlive the view.
void RestoreOrFitColumnWidths(QTableView* view, QString& stored, const QMap<int, QString>& minimumTexts);
