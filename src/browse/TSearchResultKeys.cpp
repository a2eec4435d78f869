#include "browse/TSearchResultKeys.h"

#include "browse/SearchCriteria.h"
#include "database/fb/FbPackedSelect.h"
#include "database/fb/FbStatement.h"

#include <algorithm>

namespace {

// Keys packed into each fetched row: a search of ten years' devices may
// match over a million.
constexpr int kKeysPerRow = 64;

} // namespace

TSearchResultKeys::TSearchResultKeys(TFbTransaction& transaction, const TSearchCriteria& criteria)
{
    // Only the keys are sorted and carried: narrow sort records, no joins
    // that the conditions do not need.
    const QString select
        = QStringLiteral("SELECT sez.id") + criteria.MatchingRows(transaction) + SearchOrder();
    // The select prepared on its own tells the types its parameters take.
    const QStringList inputs = TFbStatement(transaction, select).ParamDeclarations();
    TFbStatement query(transaction,
        PackedSelectSql(inputs, { { QStringLiteral("id"), QStringLiteral("BIGINT") } }, select, kKeysPerRow));
    criteria.Bind(query);
    query.Execute();
    while (query.Fetch()) {
        const int packed = query.Value(0).toInt();
        for (int group = 0; group < packed; ++group)
            FKeys.push_back(query.Value(PackedColumnIndex(group, 0, 1)).toLongLong());
    }
}

std::span<const int64_t> TSearchResultKeys::Page(int page, int pageSize) const
{
    const int64_t first = int64_t(page - 1) * pageSize;
    if (page < 1 || first >= Count())
        return {};
    return std::span<const int64_t>(FKeys).subspan(size_t(first), size_t(std::min<int64_t>(pageSize, Count() - first)));
}
