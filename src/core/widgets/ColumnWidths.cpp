/*
 * Saves and restores a view's column widths as a ";"-separated text, and decides whether to
 * restore those widths or fit the columns to their contents. The header and view overloads share
 * this text form; the view overloads find the header through ColumnHeaderOf.
 * RestoreOrFitColumnWidths either loads the stored widths and saves again on every resize, or
 * hands the view to TContentColumnFit, which calls back only on user resizes. The first width the
 * user sets therefore puts widths into the text, and later starts restore them.
 */
#include "ColumnWidths.h"

#include "TContentColumnFit.h"

#include <QHeaderView>
#include <QStringList>
#include <QTableView>
#include <QTreeView>

const QString kWholeMacSample = QStringLiteral("DD:DD:DD:DD:DD:DD");

namespace {

// True when any item is a non-negative integer: "120;x;" gives true and "x;-1;" false. One usable
// width is enough to take the restore path.
bool HasStoredWidths(const QString& text)
{
    for (const QString& item : text.split(';')) {
        bool ok = false;
        if (item.trimmed().toInt(&ok) >= 0 && ok)
            return true;
    }
    return false;
}

// Trees and tables keep their columns in different headers; any other view gives nullptr.
QHeaderView* ColumnHeaderOf(const QAbstractItemView* view)
{
    if (const auto* tree = qobject_cast<const QTreeView*>(view))
        return tree->header();
    if (const auto* table = qobject_cast<const QTableView*>(view))
        return table->horizontalHeader();
    return nullptr;
}

} // namespace

QString SaveColumnWidths(const QHeaderView* header)
{
    QString text;
    for (int column = 0; column < header->count(); ++column)
        text += QString::number(header->sectionSize(column)) + ';';
    return text;
}

void LoadColumnWidths(QHeaderView* header, const QString& text)
{
    const QStringList items = text.split(';');
    // For example, "120;x;80;" on four columns sets column 0 to 120 and column 2 to 80. Column 1
    // keeps its width, and so does column 3, whose item after the last ";" is empty.
    const int columns = static_cast<int>(qMin<qsizetype>(items.size(), header->count()));
    for (int column = 0; column < columns; ++column) {
        bool ok = false;
        const int width = items.at(column).trimmed().toInt(&ok);
        if (ok && width >= 0)
            header->resizeSection(column, width);
    }
}

QString SaveColumnWidths(const QAbstractItemView* view)
{
    const QHeaderView* header = ColumnHeaderOf(view);
    return header ? SaveColumnWidths(header) : QString();
}

void LoadColumnWidths(QAbstractItemView* view, const QString& text)
{
    if (QHeaderView* header = ColumnHeaderOf(view))
        LoadColumnWidths(header, text);
}

void RestoreOrFitColumnWidths(QTableView* view, QString& stored, const QMap<int, QString>& minimumTexts)
{
    // The lambda captures stored by reference, which is why stored must outlive the view.
    const auto save = [view, &stored] { stored = SaveColumnWidths(view); };
    if (!HasStoredWidths(stored)) {
        // Only the user's widths are kept: a list fitted to its contents is
        // fitted again at the next start.
        new TContentColumnFit(view, minimumTexts, save);
        return;
    }
    LoadColumnWidths(view->horizontalHeader(), stored);
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, view, save);
}
