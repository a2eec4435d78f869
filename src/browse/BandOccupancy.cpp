#include "browse/BandOccupancy.h"

#include "database/fb/FbStatement.h"
#include "database/fb/FbStopSwitch.h"
#include "database/fb/FbTransaction.h"

#include <QSet>
#include <QStringList>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace {

// The observations in the area, with signed degrees from the stored
// magnitudes and hemisphere letters. The area's signed ranges are bound as
// ranges of the magnitudes of each hemisphere, so that the engine compares
// stored values and computes nothing for the rows it leaves out. The grid is
// summed up here rather than by GROUP BY: the engine's sort of a million
// rows costs seconds, the hash map below a fraction of that.
const QString kObservationsSql = QStringLiteral(
    "SELECT z.mac_id, z.z_level, IIF(z.z_long_char = 'W', -z.z_long, z.z_long) AS lon, "
    "IIF(z.z_lat_char = 'S', -z.z_lat, z.z_lat) AS lat FROM zaznamy z "
    "WHERE z.freq BETWEEN :freq_from AND :freq_to AND z.z_date BETWEEN :date_from AND :date_to "
    "AND ((z.z_long_char = 'E' AND z.z_long >= :east_from AND z.z_long < :east_to) "
    "  OR (z.z_long_char = 'W' AND z.z_long > :west_from AND z.z_long <= :west_to)) "
    "AND ((z.z_lat_char = 'N' AND z.z_lat > :north_from AND z.z_lat <= :north_to) "
    "  OR (z.z_lat_char = 'S' AND z.z_lat >= :south_from AND z.z_lat < :south_to)) "
    "AND NOT (z.z_lat = 0 AND z.z_long = 0)");

// Device rows are looked up this many at a time.
constexpr int kMacBatch = 100;
// The stop switch is asked once per this many rows.
constexpr int kRowsPerCheck = 4096;

struct TCellSum
{
    int Strongest = 0;
    std::unordered_set<int64_t> DeviceRows;
};

// The MAC of each device row, in upper case: a device is one MAC, whatever
// measurement its rows belong to.
std::unordered_map<int64_t, QString> MacsOf(TFbTransaction& transaction, const std::vector<int64_t>& rows)
{
    QStringList markers;
    for (int i = 0; i < kMacBatch; ++i)
        markers << QStringLiteral(":id%1").arg(i);
    TFbStatement statement(transaction,
        QStringLiteral("SELECT id, UPPER(mac) FROM seznam WHERE id IN (%1)").arg(markers.join(u',')));
    std::unordered_map<int64_t, QString> macs;
    for (size_t first = 0; first < rows.size(); first += kMacBatch) {
        // The last batch repeats its first row in the markers it does not fill.
        for (int i = 0; i < kMacBatch; ++i) {
            const size_t at = first + size_t(i) < rows.size() ? first + size_t(i) : first;
            statement.SetParam(QStringLiteral("id%1").arg(i), qint64(rows[at]));
        }
        statement.Execute();
        while (statement.Fetch())
            macs[statement.Value(0).toLongLong()] = statement.Value(1).toString();
    }
    return macs;
}

} // namespace

std::vector<TOccupancyCell> ReadOccupancy(
    TFbTransaction& transaction, const TOccupancyQuery& query, const TFbStopSwitch* stop)
{
    const TOccupancyArea& area = query.Area;
    if (area.CellLon <= 0 || area.CellLat <= 0)
        return {};
    const auto check = [stop] {
        if (stop)
            stop->Check();
    };
    check();
    TFbStatement statement(transaction, kObservationsSql);
    statement.SetParam(QStringLiteral("freq_from"), query.FreqFrom);
    statement.SetParam(QStringLiteral("freq_to"), query.FreqTo);
    statement.SetParam(QStringLiteral("date_from"), query.From);
    statement.SetParam(QStringLiteral("date_to"), query.To);
    // Signed longitude in [West, East): east magnitude in [West, East), west
    // magnitude in (-East, -West]; signed latitude in (South, North] likewise.
    statement.SetParam(QStringLiteral("east_from"), area.West);
    statement.SetParam(QStringLiteral("east_to"), area.East);
    statement.SetParam(QStringLiteral("west_from"), -area.East);
    statement.SetParam(QStringLiteral("west_to"), -area.West);
    statement.SetParam(QStringLiteral("north_from"), area.South);
    statement.SetParam(QStringLiteral("north_to"), area.North);
    statement.SetParam(QStringLiteral("south_from"), -area.North);
    statement.SetParam(QStringLiteral("south_to"), -area.South);
    statement.Execute();
    std::unordered_map<qint64, TCellSum> sums;
    int rows = 0;
    while (statement.Fetch()) {
        const int64_t deviceRow = statement.Value(0).toLongLong();
        const int level = statement.Value(1).toInt();
        const int column = int(std::floor((statement.Value(2).toDouble() - area.West) / area.CellLon));
        const int row = int(std::floor((area.North - statement.Value(3).toDouble()) / area.CellLat));
        const auto [sum, added] = sums.try_emplace((qint64(column) << 32) | quint32(row));
        if (added || level > sum->second.Strongest)
            sum->second.Strongest = level;
        sum->second.DeviceRows.insert(deviceRow);
        if (++rows % kRowsPerCheck == 0)
            check();
    }
    std::unordered_set<int64_t> deviceRows;
    for (const auto& [key, sum] : sums)
        deviceRows.insert(sum.DeviceRows.begin(), sum.DeviceRows.end());
    check();
    const std::unordered_map<int64_t, QString> macs
        = MacsOf(transaction, std::vector<int64_t>(deviceRows.begin(), deviceRows.end()));
    std::vector<TOccupancyCell> cells;
    cells.reserve(sums.size());
    for (const auto& [key, sum] : sums) {
        QSet<QString> devices;
        for (const int64_t deviceRow : sum.DeviceRows)
            if (const auto mac = macs.find(deviceRow); mac != macs.end())
                devices.insert(mac->second);
        // Observations of a deleted device row do not count, as the join left them out.
        if (devices.isEmpty())
            continue;
        cells.push_back({ int(key >> 32), int(qint32(quint32(key))), sum.Strongest, int(devices.size()) });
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
