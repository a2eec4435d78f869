#include "browse/BandOccupancy.h"

#include "database/fb/FbStatement.h"
#include "database/fb/FbStopSwitch.h"
#include "database/fb/FbTransaction.h"

#include <cmath>

namespace {

// Signed degrees from the stored magnitudes and hemisphere letters; the cell
// of an observation counted from the area's north-west corner.
const QString kOccupancySql = QStringLiteral(
    "SELECT FLOOR((o.lon - CAST(:west_cell AS DOUBLE PRECISION)) / CAST(:cell_lon AS DOUBLE PRECISION)) AS "
    "col, "
    "FLOOR((CAST(:north_cell AS DOUBLE PRECISION) - o.lat) / CAST(:cell_lat AS DOUBLE PRECISION)) AS rw, "
    "MAX(o.z_level) AS strongest, COUNT(DISTINCT UPPER(s.mac)) AS devices "
    "FROM (SELECT z.mac_id, z.z_level, "
    "  CASE WHEN z.z_long_char = 'W' THEN -z.z_long ELSE z.z_long END AS lon, "
    "  CASE WHEN z.z_lat_char = 'S' THEN -z.z_lat ELSE z.z_lat END AS lat "
    "  FROM zaznamy z WHERE z.freq BETWEEN :freq_from AND :freq_to AND z.z_date BETWEEN :date_from AND "
    ":date_to "
    "  AND z.z_lat_char IN ('N', 'S') AND z.z_long_char IN ('E', 'W') AND NOT (z.z_lat = 0 AND z.z_long = "
    "0)) o "
    "JOIN seznam s ON (s.id = o.mac_id) "
    "WHERE o.lon >= CAST(:west AS DOUBLE PRECISION) AND o.lon < CAST(:east AS DOUBLE PRECISION) "
    "AND o.lat <= CAST(:north AS DOUBLE PRECISION) AND o.lat > CAST(:south AS DOUBLE PRECISION) "
    "GROUP BY 1, 2");

} // namespace

std::vector<TOccupancyCell> ReadOccupancy(
    TFbTransaction& transaction, const TOccupancyQuery& query, const TFbStopSwitch* stop)
{
    const TOccupancyArea& area = query.Area;
    if (area.CellLon <= 0 || area.CellLat <= 0)
        return {};
    TFbStatement statement(transaction, kOccupancySql);
    statement.SetParam(QStringLiteral("west_cell"), area.West);
    statement.SetParam(QStringLiteral("cell_lon"), area.CellLon);
    statement.SetParam(QStringLiteral("north_cell"), area.North);
    statement.SetParam(QStringLiteral("cell_lat"), area.CellLat);
    statement.SetParam(QStringLiteral("freq_from"), query.FreqFrom);
    statement.SetParam(QStringLiteral("freq_to"), query.FreqTo);
    statement.SetParam(QStringLiteral("date_from"), query.From);
    statement.SetParam(QStringLiteral("date_to"), query.To);
    statement.SetParam(QStringLiteral("west"), area.West);
    statement.SetParam(QStringLiteral("east"), area.East);
    statement.SetParam(QStringLiteral("north"), area.North);
    statement.SetParam(QStringLiteral("south"), area.South);
    const auto check = [stop] {
        if (stop)
            stop->Check();
    };
    check();
    statement.Execute();
    std::vector<TOccupancyCell> cells;
    while (statement.Fetch()) {
        cells.push_back(
            { int(statement.AsDouble(QStringLiteral("col"))), int(statement.AsDouble(QStringLiteral("rw"))),
                statement.AsInt(QStringLiteral("strongest")), statement.AsInt(QStringLiteral("devices")) });
        check();
    }
    return cells;
}

std::vector<TOccupancyCell> ComputeOccupancy(
    const TFbConnectParams& params, const TOccupancyQuery& query, TFbStopSwitch& stop)
{
    stop.Check();
    TFbAttachment attachment;
    attachment.Attach(params);
    std::vector<TOccupancyCell> cells;
    {
        const TFbStopSwitch::TWatch watch(stop, attachment);
        TFbTransaction transaction(attachment, TFbTransactionKind::ReadCommittedNoWait);
        transaction.Start();
        cells = ReadOccupancy(transaction, query, &stop);
        transaction.Commit();
    }
    attachment.Close();
    return cells;
}
