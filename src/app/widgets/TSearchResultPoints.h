#pragma once

#include "map/IMapPointSource.h"

#include <memory>

class TSearchPage;
class TSearchResultReader;

// All rows of the search page's last search, over every page, as points for
// the map: read one by one from a single query on the main transaction (the
// caller commits when done). The count is the search's own total.
class TSearchResultPoints : public IMapPointSource
{
public:
    explicit TSearchResultPoints(const TSearchPage& page);
    ~TSearchResultPoints() override;

    int Count() const override;
    bool Next(TMapPointRecord& record) override;

private:
    const TSearchPage& FPage;
    std::unique_ptr<TSearchResultReader> FReader;
};
