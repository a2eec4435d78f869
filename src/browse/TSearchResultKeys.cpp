#include "browse/TSearchResultKeys.h"

#include "browse/SearchCriteria.h"
#include "database/fb/FbStatement.h"

#include <algorithm>

TSearchResultKeys::TSearchResultKeys(TFbTransaction& transaction, const TSearchCriteria& criteria)
{
    // Only the keys are sorted and carried: narrow sort records, no joins
    // that the conditions do not need.
    TFbStatement query(transaction, QStringLiteral("SELECT sez.id") + criteria.MatchingRows(transaction) + SearchOrder());
    criteria.Bind(query);
    query.Execute();
    while (query.Fetch())
        FKeys.push_back(query.Value(0).toLongLong());
}

std::span<const int64_t> TSearchResultKeys::Page(int page, int pageSize) const
{
    const int64_t first = int64_t(page - 1) * pageSize;
    if (page < 1 || first >= Count())
        return {};
    return std::span<const int64_t>(FKeys).subspan(size_t(first), size_t(std::min<int64_t>(pageSize, Count() - first)));
}
