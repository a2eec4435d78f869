/*
 * Builds SQL that finds an earlier record of the same MAC near a device position in the table
 * seznam. Both builders take a TAssociationSearch, and SameFrequencyAndAge adds a frequency match
 * and an age bound in days. The parameters :mac, :device_long, :device_lat and :max_diff are
 * always present; :device_freq, :device_date and :day_diff appear only in that search. One
 * :max_diff bounds both coordinate differences. Stored coordinates are given signs from their
 * hemisphere letters before they are compared.
 */
#include "database/AssociationSql.h"

namespace {

// W longitudes become negative. E, any other letter or a null letter keep the stored value.
const char* const kSignedLongitude = "  case upper(sez.last_long_char)\r\n"
                                     "    when 'W' then (-1) * sez.last_long\r\n"
                                     "    when 'E' then sez.last_long\r\n"
                                     "    else sez.last_long\r\n"
                                     "  end";
// The same for latitude, with S negative.
const char* const kSignedLatitude = "  case upper(sez.last_lat_char)\r\n"
                                    "    when 'S' then (-1) * sez.last_lat\r\n"
                                    "    when 'N' then sez.last_lat\r\n"
                                    "    else sez.last_lat\r\n"
                                    "  end";

} // namespace

QString AssociationLookupSql(TAssociationSearch search)
{
    // The query returns mac, last_level, dec_long, dec_lat, id and ref_id, plus last_freq and
    // last_date in that search. FIRST 1 with ORDER BY id yields the matching row with the lowest
    // id.
    const bool sameFrequencyAndAge = search == TAssociationSearch::SameFrequencyAndAge;
    // Each expression is used twice: as an output column, and trimmed of its indentation inside
    // abs(...) in the WHERE clause.
    const QString longitude = QString::fromLatin1(kSignedLongitude);
    const QString latitude = QString::fromLatin1(kSignedLatitude);
    // "+ 0" keeps the optimiser from walking the primary key in id order; the
    // rows of one MAC come through IND_SEZNAM_MAC and are sorted afterwards.
    return QStringLiteral("SELECT FIRST 1 sez.mac,\r\n  sez.last_level,\r\n") + longitude
        + QStringLiteral(" as dec_long,\r\n") + latitude + QStringLiteral(" as dec_lat,\r\n  sez.id,\r\n  sez.ref_id")
        + (sameFrequencyAndAge ? QStringLiteral(",\r\n  sez.last_freq,\r\n  sez.last_date") : QString())
        + QStringLiteral("\r\n FROM seznam as sez\r\n WHERE (sez.mac = :mac)\r\n")
        + (sameFrequencyAndAge ? QStringLiteral("  and (sez.last_freq = :device_freq)\r\n"
                                                "  and (datediff(day, sez.last_date, :device_date) <= :day_diff)\r\n")
                               : QString())
        + QStringLiteral("  and (abs(") + longitude.trimmed() + QStringLiteral(" - :device_long) <= :max_diff)\r\n")
        + QStringLiteral("  and (abs(") + latitude.trimmed() + QStringLiteral(" - :device_lat) <= :max_diff)\r\n")
        + QStringLiteral(" ORDER BY sez.id + 0 ASC");
}

QString ReferenceAssociationLookupSql(TAssociationSearch search)
{
    // Uses the same filters, but computes the signed coordinates in a derived table ordered by id,
    // and the outer query filters on its dec_long and dec_lat. There is no FIRST, so every
    // matching row comes back, ordered by mac, and the text ends with ";".
    if (search == TAssociationSearch::SameFrequencyAndAge) {
        return QStringLiteral(
            "SELECT hled.*\r\n FROM\r\n (SELECT sez.mac,\r\n  last_level,\r\n  case upper(sez.last_long_char)\r\n"
            "    when 'W' then (-1) * sez.last_long\r\n\r\n    when 'E' then sez.last_long\r\n"
            "    else sez.last_long --kdyz v budoucnu nebudu ZNAK pouzivat (bude null)\r\n  end as dec_long,\r\n"
            "  case upper(sez.last_lat_char)\r\n    when 'S' then (-1) * sez.last_lat\r\n    when 'N' then sez.last_lat\r\n"
            "    else sez.last_lat --kdyz v budoucnu nebudu ZNAK pouzivat (bude null)\r\n  end as dec_lat,\r\n"
            "  sez.id,\r\n  sez.ref_id,\r\n  sez.last_freq,\r\n  sez.last_date\r\n FROM seznam as sez\r\n"
            " ORDER BY id ASC ) hled\r\n WHERE (hled.MAC = :mac)\r\n  and (hled.last_freq = :device_freq)\r\n"
            "  and (datediff(day, hled.last_date, :device_date) <= :day_diff)\r\n"
            "  and (abs(hled.dec_long - :device_long) <= :max_diff)\r\n"
            "  and (abs(hled.dec_lat - :device_lat) <= :max_diff)\r\n ORDER BY hled.mac ASC;");
    }
    // Without SameFrequencyAndAge the derived table leaves out last_freq and last_date, and only
    // the MAC and the position are filtered.
    return QStringLiteral(
        "SELECT hled.*\r\n FROM\r\n (SELECT sez.mac,\r\n  last_level,\r\n  case upper(sez.last_long_char)\r\n"
        "    when 'W' then (-1) * sez.last_long\r\n    when 'E' then sez.last_long\r\n"
        "    else sez.last_long --kdyz v budoucnu nebudu ZNAK pouzivat (bude null)\r\n  end as dec_long,\r\n"
        "  case upper(sez.last_lat_char)\r\n    when 'S' then (-1) * sez.last_lat\r\n    when 'N' then sez.last_lat\r\n"
        "    else sez.last_lat --kdyz v budoucnu nebudu ZNAK pouzivat (bude null)\r\n  end as dec_lat,\r\n"
        "  sez.id,\r\n  sez.ref_id\r\n FROM seznam as sez\r\n ORDER BY id ASC ) hled\r\n WHERE (hled.MAC = :mac)\r\n"
        "  and (abs(hled.dec_long - :device_long) <= :max_diff)\r\n"
        "  and (abs(hled.dec_lat - :device_lat) <= :max_diff)\r\n ORDER BY hled.mac ASC;");
}
