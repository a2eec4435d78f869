#pragma once

#include <cstdint>
#include <span>
#include <vector>

class TFbTransaction;
struct TSearchCriteria;

// The keys of a search's rows in the order of the result list, read once
// when the search is made: the count is their number, and every page is
// read by its keys, so that turning to a page neither sorts nor counts
// again, and no row repeats or goes missing between pages when rows are
// added or changed meanwhile.
class TSearchResultKeys
{
public:
    TSearchResultKeys() = default;
    // All keys of the criteria, on the caller's transaction (the caller
    // commits). Database errors are raised as TFbError.
    TSearchResultKeys(TFbTransaction& transaction, const TSearchCriteria& criteria);

    int64_t Count() const { return static_cast<int64_t>(FKeys.size()); }
    // The keys of page 1, 2, ... of pageSize rows; empty past the last page.
    std::span<const int64_t> Page(int page, int pageSize) const;

private:
    std::vector<int64_t> FKeys;
};
