/*
 * Builds a car database of an old program version as a Firebird file for the import tests. The old
 * schema and an extra SPECTRUM table are created and committed first. The same transaction is then
 * restarted, and the rows are built as SQL text through two lambdas and run in one batch.
 * Observation positions are given in meters along the latitude from 50 and turned into degrees
 * with kDegreesPerMeter.
 */
#include "CarDatabaseFixture.h"

#include "../database/DbTestSupport.h"

#include "database/fb/FbAttachment.h"
#include "database/fb/FbTransaction.h"

namespace {
// Turns meters into degrees of latitude: 15 m gives 15/111226.3 ≈ 0.000135, so the stored latitude
// is 50.000135 at six decimals.
constexpr double kDegreesPerMeter = 1 / 111226.3;
} // namespace

void MakeOldCarDatabase(const TFbConnectParams& params)
{
    TFbAttachment db;
    db.Create(params);
    TFbTransaction tr(db);
    tr.Start();
    // The schema is committed before any rows are inserted, and the same transaction object is
    // started again for the data.
    RunSql(tr, kOldSchema);
    RunSql(tr, { "CREATE TABLE SPECTRUM (ID BIGINT NOT NULL, MB_ID BIGINT NOT NULL, S_DATE DATE, S_TIME TIME, "
                 "DATA BLOB SUB_TYPE 0)" });
    tr.Commit();
    tr.Start();
    QStringList rows = {
        "INSERT INTO mereni (id, nazev) VALUES (1, 'ranní jízda')",
        "INSERT INTO mereni (id, nazev) VALUES (2, 'polední jízda')",
        "INSERT INTO mereni (id, nazev) VALUES (3, 'večerní jízda')",
    };
    // Every device shares the operator 77, the same SSID, frequency, level and position. A ref of
    // -1 means no tied device.
    const auto device = [&](int id, int ref, int meas, const char* mac) {
        rows << QString("INSERT INTO seznam (id, ref_id, mereni_id, mac, mac_attrib, provozovatel_id, last_ssid, last_freq, "
                        "last_level, last_long, last_lat, last_long_char, last_lat_char, last_date, last_time) "
                        "VALUES (%1, %2, %3, '%4', 'PR', 77, 'síť', 5180, -60, 14.4, 50, 'E', 'N', '2024-05-02', '10:00:00')")
                    .arg(id)
                    .arg(ref)
                    .arg(meas)
                    .arg(mac);
    };
    device(10, -1, 1, "00:0C:42:00:00:10");
    device(11, 10, 1, "00:0C:42:00:00:11");
    // Ref 999 names no device in the file, so the import must cut this link.
    device(12, 999, 1, "00:0C:42:00:00:12");
    for (int i = 0; i < 4; ++i)
        device(20 + i, -1, 2, QString("00:0C:42:00:00:2%1").arg(i).toLatin1().constData());
    device(30, -1, 3, "00:0C:42:00:00:30");
    // The SNR is level + 100. For example, -62 gives 38, and 15 m gives latitude 50.000135.
    const auto observation = [&](int id, int mac, double meters, const char* time, int level) {
        rows << QString("INSERT INTO zaznamy (id, mac_id, ssid, freq, z_level, z_noise, z_snr, z_long, z_lat, z_long_char, "
                        "z_lat_char, z_date, z_time) VALUES (%1, %2, 'síť', 5180, %3, -100, %4, 14.4, %5, 'E', 'N', "
                        "'2024-05-02', '%6')")
                    .arg(id)
                    .arg(mac)
                    .arg(level)
                    .arg(level + 100)
                    .arg(50 + meters * kDegreesPerMeter, 0, 'f', 6)
                    .arg(time);
    };
    // Keys 1, 2 and 3 carry times 10:00:01, 10:00:00 and 10:00:02, so key order differs from time
    // order.
    observation(1, 10, 15, "10:00:01", -62);
    observation(2, 10, 0, "10:00:00", -70);
    observation(3, 10, 30, "10:00:02", -65);
    // One observation at the same place for each second-measurement device. Devices 11, 12 and 30
    // get none, so the file holds 7 observations for 8 devices.
    for (int i = 0; i < 4; ++i)
        observation(10 + i, 20 + i, 0, "11:00:00", -60);
    // All inserts run in one batch and are committed together.
    RunSql(tr, rows);
    tr.Commit();
    db.Close();
}

