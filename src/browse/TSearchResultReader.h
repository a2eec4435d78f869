#pragma once

#include "browse/SearchRecords.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class TDbConnection;
class TFbStatement;
class TFbTransaction;
class TVendorLookup;
struct TSearchCriteria;

// The result rows of a search, each with its measurement, operator and
// vendor (from the shared lookup, one hash look-up per row): either all rows
// of the criteria in the result list's order (SearchOrder), read one by one
// from a single open query, for the exports and the map; or the rows of a
// page's keys (TSearchResultKeys) in the keys' order. The queries run on the
// caller's transaction; the caller commits when done. Database errors are
// raised as TFbError.
class TSearchResultReader
{
public:
    TSearchResultReader(TFbTransaction& transaction, TVendorLookup& vendors, const TSearchCriteria& criteria);
    // A key whose row was deleted meanwhile is left out.
    TSearchResultReader(TFbTransaction& transaction, TVendorLookup& vendors, std::span<const int64_t> keys);
    ~TSearchResultReader();
    TSearchResultReader(const TSearchResultReader&) = delete;
    TSearchResultReader& operator=(const TSearchResultReader&) = delete;

    // The next row; false after the last one.
    bool Next(TVyhledavani& row);

private:
    TVyhledavani RowOf(const TFbStatement& query) const;

    TVendorLookup& FVendors;
    // All rows of the criteria.
    std::unique_ptr<TFbStatement> FQuery;
    // The rows of the keys, read whole when the reader is made.
    std::vector<TVyhledavani> FKeyedRows;
    size_t FNextKeyed = 0;
};

// All result rows of the criteria on the main transaction, read one by one;
// the caller commits when done.
std::unique_ptr<TSearchResultReader> OpenSearchResults(
    TDbConnection& connection, const TSearchCriteria& criteria);
// All result rows of the criteria, read as one piece of work on the main
// transaction.
std::vector<TVyhledavani> ReadSearchResults(TDbConnection& connection, const TSearchCriteria& criteria);
