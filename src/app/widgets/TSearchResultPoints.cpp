/*
 * Feeds the map from the search page's results. Count reports the search's total, and Next opens
 * the reader on its first call. Each row then becomes a map point with signed decimal coordinates.
 */
#include "TSearchResultPoints.h"

#include "browse/TSearchResultReader.h"
#include "browse/widgets/TSearchPage.h"
#include "core/Coordinates.h"

#include <algorithm>
#include <limits>

TSearchResultPoints::TSearchResultPoints(const TSearchPage& page)
    : FPage(page)
{
}

TSearchResultPoints::~TSearchResultPoints() = default;

int TSearchResultPoints::Count() const
{
    // The total is 64-bit; any value above INT_MAX is reported as INT_MAX.
    return static_cast<int>(std::min<int64_t>(FPage.TotalCount(), std::numeric_limits<int>::max()));
}

bool TSearchResultPoints::Next(TMapPointRecord& record)
{
    // The reader is opened lazily. If AllResults gives none, each later call tries again and
    // returns false.
    if (!FReader)
        FReader = FPage.AllResults();
    TVyhledavani row;
    if (!FReader || !FReader->Next(row))
        return false;
    record.Mac = row.Mac;
    record.Ssid = row.Ssid;
    // The hemisphere letter decides the sign of the stored coordinate.
    record.LatDec = ApplyHemisphereSign(QString(row.LatChar), row.LatCoord);
    record.LonDec = ApplyHemisphereSign(QString(row.LongChar), row.LongCoord);
    record.Level = row.Level;
    record.Freq = row.Freq;
    return true;
}
