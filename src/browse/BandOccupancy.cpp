#include "browse/BandOccupancy.h"

#include "core/BackgroundThread.h"
#include "database/fb/FbError.h"
#include "database/fb/FbPackedSelect.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbStopSwitch.h"
#include "database/fb/FbTransaction.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>
#include <ibase.h>
#include <limits>
#include <thread>
#include <unordered_map>

namespace {

// One axis of the area as the statement filters it. Positions are stored as
// magnitudes with a hemisphere letter; a signed range is bound as a range of
// the magnitudes of each hemisphere it reaches, so that the engine compares
// stored values and computes nothing for the rows it leaves out. A view on
// one side of the equator or the prime meridian (nearly every view) asks for
// one hemisphere only and reads the plain magnitude, which the program signs.
struct TAxisFilter
{
    QString Value;
    QString Clause;
    double Sign = 1;
    std::vector<std::pair<QString, double>> Bounds;
    // A range on one side of zero leaves out the rows without a fix itself.
    bool ExcludesZero = false;
};

// Signed degrees from Low to High; which ends belong to the range is given
// by LowIncluded and HighIncluded.
struct TSignedRange
{
    double Low = 0;
    double High = 0;
    bool LowIncluded = false;
    bool HighIncluded = false;
};

TAxisFilter AxisFilter(const QString& column, const QString& letterColumn, QChar positive, QChar negative,
    const TSignedRange& range)
{
    const QString name = column.mid(column.indexOf(u'.') + 1);
    const auto side = [&](QChar letter, const QString& lowOp, const QString& highOp, const QString& suffix) {
        return QStringLiteral("(%1 = '%2' AND %3 %4 :%5_from%6 AND %3 %7 :%5_to%6)")
            .arg(letterColumn, letter, column, lowOp, name, suffix, highOp);
    };
    const QString positiveSide
        = side(positive, range.LowIncluded ? QStringLiteral(">=") : QStringLiteral(">"),
            range.HighIncluded ? QStringLiteral("<=") : QStringLiteral("<"), QString());
    // Signed -m lies in the range when m lies between -High and -Low.
    const QString negativeSide
        = side(negative, range.HighIncluded ? QStringLiteral(">=") : QStringLiteral(">"),
            range.LowIncluded ? QStringLiteral("<=") : QStringLiteral("<"), QStringLiteral("_neg"));
    TAxisFilter filter;
    filter.ExcludesZero = range.Low > 0 || range.High < 0;
    if (range.Low > 0) {
        filter.Value = column;
        filter.Clause = positiveSide;
        filter.Bounds
            = { { name + QStringLiteral("_from"), range.Low }, { name + QStringLiteral("_to"), range.High } };
    } else if (range.High < 0) {
        filter.Value = column;
        filter.Clause = negativeSide;
        filter.Sign = -1;
        filter.Bounds = { { name + QStringLiteral("_from_neg"), -range.High },
            { name + QStringLiteral("_to_neg"), -range.Low } };
    } else {
        filter.Value = QStringLiteral("IIF(%1 = '%2', -%3, %3)").arg(letterColumn, negative, column);
        filter.Clause = QStringLiteral("(%1 OR %2)").arg(positiveSide, negativeSide);
        filter.Bounds = { { name + QStringLiteral("_from"), range.Low },
            { name + QStringLiteral("_to"), range.High }, { name + QStringLiteral("_from_neg"), -range.High },
            { name + QStringLiteral("_to_neg"), -range.Low } };
    }
    return filter;
}

// Rows of the observation table between two keys: the table is read in
// slices on connections of their own, one per processor, each slice through
// the primary key.
struct TKeySlice
{
    qint64 From = std::numeric_limits<qint64>::min();
    qint64 To = std::numeric_limits<qint64>::max();
};

// Cells are keyed by column and row; each hearing of a device row in a cell
// is kept as a pair, made unique once all slices are in.
using TCellKey = qint64;

TCellKey CellKey(int column, int row)
{
    return (TCellKey(column) << 32) | quint32(row);
}

struct TCellSums
{
    std::unordered_map<TCellKey, int> Strongest;
    std::vector<std::pair<TCellKey, int64_t>> Hearings;

    // Each hearing once, in order; done by each slice on its own thread.
    void SortHearings()
    {
        std::sort(Hearings.begin(), Hearings.end());
        Hearings.erase(std::unique(Hearings.begin(), Hearings.end()), Hearings.end());
    }

    // Takes in another slice's sorted sums; the hearings stay sorted.
    void Merge(TCellSums&& other)
    {
        for (const auto& [key, level] : other.Strongest) {
            const auto [sum, added] = Strongest.try_emplace(key, level);
            if (!added && level > sum->second)
                sum->second = level;
        }
        const auto middle = Hearings.insert(Hearings.end(), other.Hearings.begin(), other.Hearings.end());
        std::inplace_merge(Hearings.begin(), middle, Hearings.end());
        Hearings.erase(std::unique(Hearings.begin(), Hearings.end()), Hearings.end());
    }
};

// The stop switch is asked once per this many fetched rows.
constexpr int kRowsPerCheck = 512;

// Observations packed into each fetched row.
constexpr int kObservationsPerRow = 16;

const QList<TFbPackedColumn> kObservationColumns = { { QStringLiteral("mac_id"), QStringLiteral("BIGINT") },
    { QStringLiteral("level"), QStringLiteral("INTEGER") },
    { QStringLiteral("lon"), QStringLiteral("NUMERIC(15, 6)") },
    { QStringLiteral("lat"), QStringLiteral("NUMERIC(15, 6)") } };

// The observations of a key slice in the area, packed (PackedSelectSql):
// device row, level, longitude and latitude (as TAxisFilter::Value gives
// them). The block's inputs are the statement's parameters under the same
// names.
QString PackedObservationsSql(const TAxisFilter& lon, const TAxisFilter& lat)
{
    QStringList inputs = { QStringLiteral("id_from BIGINT"), QStringLiteral("id_to BIGINT"),
        QStringLiteral("freq_from INTEGER"), QStringLiteral("freq_to INTEGER"),
        QStringLiteral("date_from DATE"), QStringLiteral("date_to DATE") };
    for (const TAxisFilter* axis : { &lon, &lat })
        for (const auto& bound : axis->Bounds)
            inputs << QStringLiteral("%1 NUMERIC(15, 6)").arg(bound.first);
    // Observations without a fix are stored at 0, 0.
    const QString noFix = lon.ExcludesZero || lat.ExcludesZero
        ? QString()
        : QStringLiteral("AND NOT (z.z_lat = 0 AND z.z_long = 0)");
    const QString select = QStringLiteral(
        "SELECT z.mac_id, z.z_level, %1 AS lon, %2 AS lat FROM zaznamy z "
        "WHERE z.id >= :id_from AND z.id < :id_to "
        "AND z.freq BETWEEN :freq_from AND :freq_to AND z.z_date BETWEEN :date_from AND :date_to "
        "AND %3 AND %4 %5")
                               .arg(lon.Value, lat.Value, lon.Clause, lat.Clause, noFix);
    return PackedSelectSql(inputs, kObservationColumns, select, kObservationsPerRow);
}

TCellSums ReadSlice(TFbTransaction& transaction, const TOccupancyQuery& query, const TKeySlice& slice,
    const TFbStopSwitch& stop)
{
    const TOccupancyArea& area = query.Area;
    // Signed longitude in [West, East), signed latitude in (South, North].
    const TAxisFilter lon = AxisFilter(QStringLiteral("z.z_long"), QStringLiteral("z.z_long_char"), u'E',
        u'W', { area.West, area.East, true, false });
    const TAxisFilter lat = AxisFilter(QStringLiteral("z.z_lat"), QStringLiteral("z.z_lat_char"), u'N', u'S',
        { area.South, area.North, false, true });
    TFbStatement statement(transaction, PackedObservationsSql(lon, lat));
    statement.SetParam(QStringLiteral("id_from"), slice.From);
    statement.SetParam(QStringLiteral("id_to"), slice.To);
    statement.SetParam(QStringLiteral("freq_from"), query.FreqFrom);
    statement.SetParam(QStringLiteral("freq_to"), query.FreqTo);
    statement.SetParam(QStringLiteral("date_from"), query.From);
    statement.SetParam(QStringLiteral("date_to"), query.To);
    for (const TAxisFilter* axis : { &lon, &lat })
        for (const auto& [name, value] : axis->Bounds)
            statement.SetParam(name, value);
    stop.Check();
    statement.Execute();
    TCellSums sums;
    int fetched = 0;
    while (statement.Fetch()) {
        const int packed = statement.Value(0).toInt();
        for (int i = 0; i < packed; ++i) {
            const int first = PackedColumnIndex(i, 0, int(kObservationColumns.size()));
            const int64_t deviceRow = statement.Value(first).toLongLong();
            const int level = statement.Value(first + 1).toInt();
            const double longitude = lon.Sign * statement.Value(first + 2).toDouble();
            const double latitude = lat.Sign * statement.Value(first + 3).toDouble();
            const int column = int(std::floor((longitude - area.West) / area.CellLon));
            const int row = int(std::floor((area.North - latitude) / area.CellLat));
            const TCellKey key = CellKey(column, row);
            const auto [sum, added] = sums.Strongest.try_emplace(key, level);
            if (!added && level > sum->second)
                sum->second = level;
            sums.Hearings.emplace_back(key, deviceRow);
        }
        if (++fetched % kRowsPerCheck == 0)
            stop.Check();
    }
    sums.SortHearings();
    return sums;
}

TCellSums ReadSliceOnOwnConnection(
    const TFbConnectParams& params, const TOccupancyQuery& query, const TKeySlice& slice, TFbStopSwitch& stop)
{
    TFbAttachment attachment;
    attachment.Attach(params);
    TCellSums sums;
    {
        const TFbStopSwitch::TWatch watch(stop, attachment);
        TFbTransaction transaction(attachment, TFbTransactionKind::ReadCommittedNoWait);
        transaction.Start();
        sums = ReadSlice(transaction, query, slice, stop);
        transaction.Commit();
    }
    attachment.Close();
    return sums;
}

// Slices of about equal key ranges between the lowest key and the last one
// the generator gave; keys above it (there should be none) fall into the last.
// A user who may not read the generator gets one slice.
std::vector<TKeySlice> KeySlices(TFbTransaction& transaction, int count)
{
    if (count < 2)
        return { TKeySlice() };
    qint64 lowest = 0;
    qint64 highest = 0;
    try {
        TFbStatement bounds(
            transaction, QStringLiteral("SELECT MIN(id), GEN_ID(GEN_ZAZNAMY_ID, 0) FROM zaznamy"));
        bounds.Execute();
        if (!bounds.Fetch() || bounds.Value(0).isNull())
            return { TKeySlice() };
        lowest = bounds.Value(0).toLongLong();
        highest = std::max(lowest, bounds.Value(1).toLongLong());
    } catch (const TFbError& error) {
        if (!error.HasCode(isc_no_priv))
            throw;
        return { TKeySlice() };
    }
    std::vector<TKeySlice> slices(static_cast<size_t>(count));
    for (int i = 1; i < count; ++i) {
        const qint64 split = lowest + (highest - lowest + 1) * i / count;
        slices[size_t(i - 1)].To = split;
        slices[size_t(i)].From = split;
    }
    return slices;
}

// Device rows are looked up this many at a time.
constexpr int kMacBatch = 100;

// For each device row a number standing for its MAC (the same number for
// rows with the same MAC in any letter case): a device is one MAC, whatever
// measurement its rows belong to. Rows that are gone have no number.
std::unordered_map<int64_t, int> DevicesOf(TFbTransaction& transaction, const std::vector<int64_t>& rows)
{
    QStringList markers;
    for (int i = 0; i < kMacBatch; ++i)
        markers << QStringLiteral(":id%1").arg(i);
    TFbStatement statement(transaction,
        QStringLiteral("SELECT id, UPPER(mac) FROM seznam WHERE id IN (%1)").arg(markers.join(u',')));
    QHash<QString, int> numbers;
    std::unordered_map<int64_t, int> devices;
    for (size_t first = 0; first < rows.size(); first += kMacBatch) {
        // The last batch repeats its first row in the markers it does not fill.
        for (int i = 0; i < kMacBatch; ++i) {
            const size_t at = first + size_t(i) < rows.size() ? first + size_t(i) : first;
            statement.SetParam(QStringLiteral("id%1").arg(i), qint64(rows[at]));
        }
        statement.Execute();
        while (statement.Fetch()) {
            const QString mac = statement.Value(1).toString();
            auto number = numbers.constFind(mac);
            if (number == numbers.cend())
                number = numbers.insert(mac, int(numbers.size()));
            devices[statement.Value(0).toLongLong()] = *number;
        }
    }
    return devices;
}

std::vector<TOccupancyCell> CellsOf(
    TFbTransaction& transaction, const TCellSums& sums, const TFbStopSwitch& stop)
{
    std::vector<int64_t> deviceRows;
    deviceRows.reserve(sums.Hearings.size());
    for (const auto& hearing : sums.Hearings)
        deviceRows.push_back(hearing.second);
    std::sort(deviceRows.begin(), deviceRows.end());
    deviceRows.erase(std::unique(deviceRows.begin(), deviceRows.end()), deviceRows.end());
    stop.Check();
    const std::unordered_map<int64_t, int> devices = DevicesOf(transaction, deviceRows);
    std::vector<TOccupancyCell> cells;
    cells.reserve(sums.Strongest.size());
    std::vector<int> inCell;
    for (auto hearing = sums.Hearings.begin(); hearing != sums.Hearings.end();) {
        const TCellKey key = hearing->first;
        inCell.clear();
        for (; hearing != sums.Hearings.end() && hearing->first == key; ++hearing)
            if (const auto device = devices.find(hearing->second); device != devices.end())
                inCell.push_back(device->second);
        // Observations of a deleted device row do not count.
        if (inCell.empty())
            continue;
        std::sort(inCell.begin(), inCell.end());
        const auto distinct = std::unique(inCell.begin(), inCell.end()) - inCell.begin();
        cells.push_back({ int(key >> 32), int(qint32(quint32(key))), sums.Strongest.at(key), int(distinct) });
    }
    return cells;
}

// As many slices as the processors can read at once, up to a few.
int SliceCount()
{
    return int(std::clamp(std::thread::hardware_concurrency(), 1U, 4U));
}

} // namespace

std::vector<TOccupancyCell> ComputeOccupancy(
    const TFbConnectParams& params, const TOccupancyQuery& query, TFbStopSwitch& stop)
{
    stop.Check();
    if (query.Area.CellLon <= 0 || query.Area.CellLat <= 0)
        return {};
    TFbAttachment attachment;
    attachment.Attach(params);
    std::vector<TOccupancyCell> cells;
    {
        const TFbStopSwitch::TWatch watch(stop, attachment);
        TFbTransaction transaction(attachment, TFbTransactionKind::ReadCommittedNoWait);
        transaction.Start();
        const std::vector<TKeySlice> slices = KeySlices(transaction, SliceCount());
        // The first slice is read here, the others each on a thread of
        // their own, at this thread's lowered priority.
        std::vector<TCellSums> others(slices.size() - 1);
        std::vector<std::exception_ptr> failures(slices.size() - 1);
        std::vector<std::jthread> readers;
        for (size_t i = 1; i < slices.size(); ++i)
            readers.emplace_back([&, i] {
                LowerThisThreadsPriority();
                try {
                    others[i - 1] = ReadSliceOnOwnConnection(params, query, slices[i], stop);
                } catch (...) {
                    failures[i - 1] = std::current_exception();
                }
            });
        TCellSums sums;
        std::exception_ptr failure;
        try {
            sums = ReadSlice(transaction, query, slices.front(), stop);
        } catch (...) {
            failure = std::current_exception();
        }
        readers.clear();
        for (const std::exception_ptr& other : failures)
            if (!failure)
                failure = other;
        if (failure)
            std::rethrow_exception(failure);
        for (TCellSums& other : others)
            sums.Merge(std::move(other));
        cells = CellsOf(transaction, sums, stop);
        transaction.Commit();
    }
    attachment.Close();
    return cells;
}
