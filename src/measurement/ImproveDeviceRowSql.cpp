/*
 * Builds the UPDATE text for a live entry's best values; :last_level is used both in SET and in
 * the WHERE guard, so one bound level both sets the row and blocks it from lowering.
 */
#include "ImproveDeviceRowSql.h"

QString ImproveDeviceRowSql(int64_t DbID)
{
    // Example: DbID -5 selects seznam, while DbID 0 or 12 selects tmp_seznam; zero falls on the
    // tmp_seznam side.
    const QString table = DbID < 0 ? QStringLiteral("seznam") : QStringLiteral("tmp_seznam");
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
        + QStringLiteral("mac_attrib=:mac_attrib, ")
        + QStringLiteral("azimut=:azimut, last_level=:last_level, last_noise=:last_noise, last_snr=:last_snr, "
                         "last_freq=:last_freq, ")
        + QStringLiteral("last_ssid=:last_ssid, last_radioname=:last_radioname, last_long=:last_long, "
                         "last_lat=:last_lat, ")
        + QStringLiteral("last_long_char=:last_long_char, last_lat_char=:last_lat_char, last_date=:last_date, "
                         "last_time=:last_time ")
        + QStringLiteral("WHERE ((id=:id) AND (last_level<:last_level))");
}
