/*
 * Reads one device row's observations from ZAZNAMY for the level plot, turning each stored time,
 * level, SNR and position into a TLevelSample.
 */
#include "browse/LevelHistory.h"

#include "core/Coordinates.h"
#include "database/fb/FbStatement.h"
#include "locate/BearingObservation.h"

// Ordered by "z.id + 0", as TStoredBearings does: the device's index is
// walked, not the whole key index of ZAZNAMY.
std::vector<TLevelSample> ReadLevelHistory(TFbTransaction& transaction, int64_t MacID)
{
    TFbStatement query(transaction,
        QStringLiteral("SELECT z.z_level, z.z_snr, z.z_date, z.z_time, z.z_lat, z.z_lat_char, z.z_long, "
                       "z.z_long_char FROM zaznamy z WHERE (z.mac_id=:mac_id) ORDER BY z.id + 0"));
    query.SetParam(QStringLiteral("mac_id"), static_cast<qint64>(MacID));
    query.Execute();
    std::vector<TLevelSample> samples;
    while (query.Fetch()) {
        // A QDateTime needs both parts, so a row that lacks either is skipped rather than placed
        // at an invalid time.
        if (query.IsNull(QStringLiteral("z_date")) || query.IsNull(QStringLiteral("z_time")))
            continue;
        TLevelSample sample;
        sample.Time
            = QDateTime(query.AsDate(QStringLiteral("z_date")), query.AsTime(QStringLiteral("z_time")));
        sample.Level = query.AsInt(QStringLiteral("z_level"));
        // The radio reports no ratio as a missing or negative value.
        if (!query.IsNull(QStringLiteral("z_snr")) && query.AsInt(QStringLiteral("z_snr")) >= 0)
            sample.Snr = query.AsInt(QStringLiteral("z_snr"));
        // Only the position is wanted, so kNoAzimuth is passed. The stored magnitude and letter
        // pairs become the place's Lat and Lon; when no place comes back, the sample has no
        // position.
        const auto place = MakeBearingObservation(query.AsDouble(QStringLiteral("z_lat")),
            LetterOf(query.AsString(QStringLiteral("z_lat_char"))), query.AsDouble(QStringLiteral("z_long")),
            LetterOf(query.AsString(QStringLiteral("z_long_char"))), kNoAzimuth, sample.Level);
        if (place) {
            sample.Lat = place->Lat;
            sample.Lon = place->Lon;
        }
        // The sample is kept even without a position, so the plot still has its time and level.
        samples.push_back(sample);
    }
    return samples;
}
