/*
 * Widens a table's columns to fit what they show, remembering for each column the widest need so
 * far. The event filter starts fitting at the first Show and refits when the viewport is resized.
 * Scrolling and model signals go through ScheduleFit, which merges them into one Fit on the next
 * event-loop pass. Fit sizes every visible column except the last to its need, then gives the last
 * the rest of the viewport. SetWidth flags its own resizes through FResizing, so SectionResized
 * can tell the user's resizes apart and record them in FUserSized.
 */
#include "TContentColumnFit.h"

#include <QEvent>
#include <QHeaderView>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>

namespace {

// Room the item view's cell takes besides the text, with a little to spare.
constexpr int kCellSlack = 8;

} // namespace

TContentColumnFit::TContentColumnFit(
    QTableView* view, QMap<int, QString> minimumTexts, std::function<void()> onUserResize)
    : QObject(view)
    , FView(view)
    , FViewport(view->viewport())
    , FMinimumTexts(std::move(minimumTexts))
    , FOnUserResize(std::move(onUserResize))
{
    // Fit sizes the last column itself, and a stretching last section would override it.
    view->horizontalHeader()->setStretchLastSection(false);
    view->installEventFilter(this);
    FViewport->installEventFilter(this);
    QHeaderView* header = view->horizontalHeader();
    connect(header, &QHeaderView::sectionResized, this,
        [this](int column, int /*oldSize*/, int newSize) { SectionResized(column, newSize); });
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &TContentColumnFit::ScheduleFit);
    // Only the model set at construction is watched, so the view's model must be set first.
    if (QAbstractItemModel* model = view->model()) {
        connect(model, &QAbstractItemModel::headerDataChanged, this, &TContentColumnFit::ScheduleFit);
        connect(model, &QAbstractItemModel::rowsInserted, this, &TContentColumnFit::ScheduleFit);
        connect(model, &QAbstractItemModel::dataChanged, this, &TContentColumnFit::ScheduleFit);
        connect(model, &QAbstractItemModel::modelReset, this, &TContentColumnFit::ScheduleFit);
        connect(model, &QAbstractItemModel::layoutChanged, this, &TContentColumnFit::ScheduleFit);
    }
}

bool TContentColumnFit::eventFilter(QObject* watched, QEvent* event)
{
    // Before the first show the view has neither its font nor its size.
    if (watched == FView && event->type() == QEvent::Show) {
        FShown = true;
        Fit();
    } else if (FShown && watched == FViewport && event->type() == QEvent::Resize) {
        // The last column follows the width at once.
        Fit();
    }
    // Events are only observed, never consumed.
    return false;
}

void TContentColumnFit::ScheduleFit()
{
    // A scan cycle changes many rows: they are measured once, after it.
    if (!FShown || FFitScheduled)
        return;
    FFitScheduled = true;
    // For example, dataChanged for fifty rows in one pass schedules a single Fit.
    QTimer::singleShot(0, this, &TContentColumnFit::Fit);
}

void TContentColumnFit::Fit()
{
    FFitScheduled = false;
    const QHeaderView* header = FView->horizontalHeader();
    const int last = LastVisibleColumn();
    int used = 0;
    for (int column = 0; column < header->count(); ++column) {
        if (FView->isColumnHidden(column) || column == last)
            continue;
        // Needs only ever grow and widths are only raised, so a column never narrows.
        if (!FUserSized.contains(column)) {
            int& needed = FNeeded[column];
            needed = qMax(needed, ContentWidth(column));
            if (FView->columnWidth(column) < needed)
                SetWidth(column, needed);
        }
        used += FView->columnWidth(column);
    }
    if (last < 0 || FUserSized.contains(last))
        return;
    int& needed = FNeeded[last];
    needed = qMax(needed, ContentWidth(last));
    // For example, with a viewport of 600, other columns of 100 and 150 and a last column needing
    // 120, the last column gets 350. With the others at 550 it gets 120 and the view scrolls.
    SetWidth(last, qMax(needed, FView->viewport()->width() - used));
}

int TContentColumnFit::ContentWidth(int column) const
{
    int width = FView->horizontalHeader()->sectionSizeHint(column);
    if (const auto sample = FMinimumTexts.constFind(column); sample != FMinimumTexts.cend()) {
        // The sample text gets twice the focus frame margin plus one, and kCellSlack on top.
        const int margin = 2 * (FView->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, FView) + 1);
        width = qMax(width, FView->fontMetrics().horizontalAdvance(*sample) + margin + kCellSlack);
    }
    const QAbstractItemModel* model = FView->model();
    const int first = FView->rowAt(0);
    if (!model || first < 0)
        return width;
    // This is -1 when the rows end above the viewport's bottom; the model's last row then closes
    // the range.
    int lastRow = FView->rowAt(FView->viewport()->height() - 1);
    if (lastRow < 0)
        lastRow = model->rowCount() - 1;
    // One pixel is added for the grid line when the grid is shown.
    const int grid = FView->showGrid() ? 1 : 0;
    for (int row = first; row <= lastRow; ++row)
        if (!FView->isRowHidden(row))
            width = qMax(width, FView->sizeHintForIndex(model->index(row, column)).width() + grid);
    return width;
}

int TContentColumnFit::LastVisibleColumn() const
{
    const QHeaderView* header = FView->horizontalHeader();
    for (int visual = header->count() - 1; visual >= 0; --visual) {
        const int column = header->logicalIndex(visual);
        if (!header->isSectionHidden(column))
            return column;
    }
    return -1;
}

void TContentColumnFit::SetWidth(int column, int width)
{
    if (FView->columnWidth(column) == width)
        return;
    // sectionResized is emitted synchronously inside setColumnWidth. The flag makes SectionResized
    // ignore it; without it, every fit would count as a user resize.
    const QScopedValueRollback resizing(FResizing, true);
    FView->setColumnWidth(column, width);
}

void TContentColumnFit::SectionResized(int column, int newSize)
{
    // Hiding a column resizes it too; that is no choice of the user.
    if (FResizing || newSize == 0 || FView->isColumnHidden(column))
        return;
    // From now on Fit leaves this column alone.
    FUserSized.insert(column);
    if (FOnUserResize)
        FOnUserResize();
    // The other columns, and the last one, are fitted again around the new width.
    ScheduleFit();
}
