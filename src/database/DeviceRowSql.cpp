/*
 * Builds and binds the conditional UPDATE that raises a device row to a live entry's strongest
 * observation. ImproveDeviceRowSql picks the table from the sign of DbID and names every parameter
 * that BindDeviceRowImprovement fills. BindBestValues binds all of them except id, so the row's
 * insert can use it too. Each SetParam goes by name, so the statement text and the binding must
 * keep the same parameter names.
 */
#include "database/DeviceRowSql.h"

#include "core/Coordinates.h"
#include "database/DbSchema.h"
#include "database/fb/FbStatement.h"

#include <cstdlib>

// The WHERE clause reuses :last_level. A stored level equal to the entry's keeps the old row, and
// an id with no row updates nothing.
QString ImproveDeviceRowSql(int64_t DbID)
{
    // Only the sign decides the table: zero and positive ids both choose tmp_seznam.
    const QString table = DbID < 0 ? QStringLiteral("seznam") : QStringLiteral("tmp_seznam");
    // The frequency goes too: the entry's strongest hearing may have moved
    // to another channel since its row was written.
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
        + QStringLiteral("mac_attrib=:mac_attrib, ")
        + QStringLiteral(
            "azimut=:azimut, last_level=:last_level, last_noise=:last_noise, last_snr=:last_snr, "
            "last_freq=:last_freq, ")
        + QStringLiteral("last_ssid=:last_ssid, last_radioname=:last_radioname, last_long=:last_long, "
                         "last_lat=:last_lat, ")
        + QStringLiteral(
            "last_long_char=:last_long_char, last_lat_char=:last_lat_char, last_date=:last_date, "
            "last_time=:last_time ")
        + QStringLiteral("WHERE ((id=:id) AND (last_level<:last_level))");
}

void BindBestValues(TFbStatement& statement, const TScanRlanDevice& entry)
{
    // Texts are cut to their column sizes with left(), so a longer SSID or radio name is stored
    // truncated rather than refused.
    statement.SetParam(QStringLiteral("mac_attrib"), entry.Attributes.left(kMacAttribColumnSize));
    statement.SetParam(QStringLiteral("azimut"), entry.Azimut);
    statement.SetParam(QStringLiteral("last_level"), entry.Level);
    statement.SetParam(QStringLiteral("last_noise"), entry.Noise);
    statement.SetParam(QStringLiteral("last_snr"), entry.SNR);
    statement.SetParam(QStringLiteral("last_freq"), entry.Freq);
    statement.SetParam(QStringLiteral("last_ssid"), entry.Ssid.left(kSsidColumnSize));
    statement.SetParam(QStringLiteral("last_radioname"), entry.RadioName.left(kRadioNameColumnSize));
    statement.SetParam(QStringLiteral("last_long"), entry.LongCoord);
    statement.SetParam(QStringLiteral("last_lat"), entry.LatCoord);
    // LetterText turns the hemisphere letters into column texts; ObservationRowOf uses the same
    // function for observation rows.
    statement.SetParam(QStringLiteral("last_long_char"), LetterText(entry.LongChar));
    statement.SetParam(QStringLiteral("last_lat_char"), LetterText(entry.LatChar));
    statement.SetParam(QStringLiteral("last_date"), entry.Date);
    statement.SetParam(QStringLiteral("last_time"), entry.Time);
}

void BindDeviceRowImprovement(TFbStatement& statement, const TScanRlanDevice& entry)
{
    BindBestValues(statement, entry);
    // The table follows the sign of DbID, but the key is its absolute value: DbID -42 updates
    // seznam row 42, and DbID 42 updates tmp_seznam row 42.
    statement.SetParam(QStringLiteral("id"), static_cast<qint64>(std::llabs(entry.DbID)));
}
