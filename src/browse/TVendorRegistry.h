#pragma once

#include "browse/RegistryRecords.h"

#include <vector>

class TDbConnection;

// The vendor table (VYROBCE) on the main transaction. Every change makes the
// connection's vendor lookup read the table again and raises the data
// version. Database errors are raised as TFbError.
class TVendorRegistry
{
public:
    explicit TVendorRegistry(TDbConnection& connection);

    // By prefix in Czech order.
    std::vector<TVyrobce> NactiVyrobce();
    int64_t VendorCount();
    // One prefix named by aNazev, or lines "prefix;name" (see ImportujVyrobce
    // of the database layer), committed as one piece of work. True when a
    // vendor was handed to the table.
    bool ImportujVyrobce(const QString& aMac, const QString& aNazev);
    // False (after the warning) when another vendor has the prefix.
    bool UpdateVyrobce(TVyrobce& Vendor, const QString& aMac, const QString& aName);
    void DeleteVyrobceFromDb(int64_t aVyrID);

private:
    TDbConnection& FConnection;
};
