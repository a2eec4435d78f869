#pragma once

#include "browse/SearchRecords.h"

#include <memory>

class TFbStatement;
class TFbTransaction;
class TVendorLookup;
struct TSearchCriteria;

// The result rows of a search, newest device rows first (last date, last
// time, then key, so that the order is total and pages neither repeat nor
// skip rows), read one by one from a single open query. Read all rows for
// the exports and the map; read a page (first/skip) for the result list.
// Vendors come from the shared lookup, one hash look-up per row. The query
// runs on the caller's transaction; the caller commits when done. Database
// errors are raised as TFbError.
class TSearchResultReader
{
public:
    // A page (first > 0) also counts all rows of the criteria in the same
    // pass (Total), so a new search needs no count query of its own.
    TSearchResultReader(TFbTransaction& transaction, TVendorLookup& vendors, const TSearchCriteria& criteria,
        int first = 0, int skip = 0);
    ~TSearchResultReader();
    TSearchResultReader(const TSearchResultReader&) = delete;
    TSearchResultReader& operator=(const TSearchResultReader&) = delete;

    // The next row; false after the last one.
    bool Next(TVyhledavani& row);
    // A page's count of all rows of the criteria, once a row was read; else 0.
    int64_t Total() const { return FTotal; }

private:
    TVendorLookup& FVendors;
    std::unique_ptr<TFbStatement> FQuery;
    bool FPaged = false;
    int64_t FTotal = 0;
};
