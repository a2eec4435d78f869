/*
 * Sorts one page of search rows in memory by the column and direction held in TColumnSort. Compare
 * gives -1, 0 or 1 for two rows.
 */
#include "browse/TSearchSort.h"

#include "browse/SearchTexts.h"

#include <algorithm>

namespace {

int Compare(const TVyhledavani& a, const TVyhledavani& b, int column)
{
    switch (column) {
    case scDatum:
        return a.Datum < b.Datum ? -1 : (b.Datum < a.Datum ? 1 : 0);
    case scLevel:
        // The comparison is text, not numbers. "10" comes before "9", and "-50" before "-7",
        // because '5' is less than '7'.
        return QString::compare(QString::number(a.Level), QString::number(b.Level));
    default:
        return QString::compare(SearchCellText(a, column), SearchCellText(b, column), Qt::CaseInsensitive);
    }
}

} // namespace

bool TSearchSort::Sorts(int column) const
{
    return column != scVendor && column != scAzimut && column >= 0 && column < SearchColumnCount;
}

void TSearchSort::Sort(std::vector<TVyhledavani>& rows) const
{
    const int column = Column();
    if (column < 0)
        return;
    const bool descending = Descending();
    // A stable sort keeps rows with equal cells in their incoming order; descending only flips the
    // test, so equal rows still keep that order.
    std::stable_sort(rows.begin(), rows.end(), [column, descending](const TVyhledavani& a, const TVyhledavani& b) {
        const int order = Compare(a, b, column);
        return descending ? order > 0 : order < 0;
    });
}
