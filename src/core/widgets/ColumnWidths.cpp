#include "ColumnWidths.h"

#include <QEvent>
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableView>
#include <QTreeView>

const QString kWholeMacSample = QStringLiteral("DD:DD:DD:DD:DD:DD");

namespace {

// Room the item view's cell takes besides the text, with a little to spare.
constexpr int kCellSlack = 8;

bool HasStoredWidths(const QString& text)
{
    for (const QString& item : text.split(';')) {
        bool ok = false;
        if (item.trimmed().toInt(&ok) >= 0 && ok)
            return true;
    }
    return false;
}

// Sizes the view's columns once, when it first shows: before that it has
// neither its font nor its rows.
class TFirstShowColumnFit : public QObject
{
public:
    TFirstShowColumnFit(QTableView* view, QMap<int, QString> minimumTexts)
        : QObject(view)
        , FView(view)
        , FMinimumTexts(std::move(minimumTexts))
    {
        view->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FView && event->type() == QEvent::Show) {
            FView->removeEventFilter(this);
            Fit();
            deleteLater();
        }
        return false;
    }

private:
    void Fit()
    {
        FView->resizeColumnsToContents();
        const int margin
            = 2 * (FView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FView) + 1);
        for (auto it = FMinimumTexts.cbegin(); it != FMinimumTexts.cend(); ++it) {
            const int width = FView->fontMetrics().horizontalAdvance(it.value()) + margin + kCellSlack;
            if (FView->columnWidth(it.key()) < width)
                FView->setColumnWidth(it.key(), width);
        }
    }

    QTableView* FView;
    QMap<int, QString> FMinimumTexts;
};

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

void RestoreOrFitColumnWidths(QTableView* view, const QString& stored, const QMap<int, QString>& minimumTexts)
{
    if (HasStoredWidths(stored)) {
        LoadColumnWidths(view->horizontalHeader(), stored);
        return;
    }
    view->horizontalHeader()->setStretchLastSection(true);
    new TFirstShowColumnFit(view, minimumTexts);
}
