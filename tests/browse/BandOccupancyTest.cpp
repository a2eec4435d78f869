#include "BrowseDbFixture.h"
#include "browse/BandOccupancy.h"
#include "database/fb/FbStopSwitch.h"

#include <algorithm>

namespace {

class BandOccupancy : public BrowseDbFixture
{
protected:
    // One observation on 5180 MHz on 1 May 2024, at magnitudes with letters.
    void Observation(qint64 device, int level, double lon, const QString& lonChar, double lat, const QString& latChar)
    {
        Sql("INSERT INTO zaznamy (mac_id, freq, z_level, z_date, z_long, z_lat, z_long_char, z_lat_char) "
            "VALUES (:mac_id, 5180, :level, DATE '2024-05-01', :lon, :lat, :lon_char, :lat_char)",
            { device, level, lon, lat, lonChar, latChar });
    }

    // The cells of a view with one-degree cells, each as "column,row,strongest,devices", sorted.
    QStringList Cells(double west, double north, double east, double south)
    {
        TOccupancyQuery query;
        query.Area = { west, north, east, south, 1.0, 1.0 };
        query.FreqFrom = 5000;
        query.FreqTo = 6000;
        query.From = QDate(2024, 1, 1);
        query.To = QDate(2024, 12, 31);
        TFbStopSwitch stop;
        QStringList cells;
        for (const TOccupancyCell& cell :
            ComputeOccupancy(connection.ConnectParams(connection.DatabaseName()), query, stop))
            cells << QStringLiteral("%1,%2,%3,%4").arg(cell.Column).arg(cell.Row).arg(cell.Strongest).arg(cell.Devices);
        std::sort(cells.begin(), cells.end());
        return cells;
    }
};

} // namespace

// Views on either side of the equator and the prime meridian and across
// both; the rows are read in key slices at once, so the first and the last
// row of the table fall into the same cell of the first view.
TEST_F(BandOccupancy, CountsEachHemisphereByItsLetterAndSignAndMergesTheSlices)
{
    Measurement(1, "m");
    Device(1, 1, "00:0C:42:00:00:01");
    Device(2, 1, "00:0c:42:00:00:01"); // the same MAC in another letter case: one device
    Device(3, 1, "00:0C:42:00:00:03");
    Observation(1, -70, 10.5, "E", 50.5, "N");
    Observation(1, -60, 11.5, "E", 49.5, "N");
    Observation(3, -50, 10.5, "W", 50.5, "N"); // mirrors the first, west of Greenwich
    Observation(3, -45, 11.5, "W", 49.5, "S");
    Observation(1, -55, 11.5, "E", 49.5, "S");
    Observation(1, -65, 0.5, "E", 0.5, "N");
    Observation(3, -75, 0.5, "W", 0.5, "S");
    Observation(3, -80, 1.0, "W", 1.0, "N"); // on the west and north edges: inside
    Observation(1, -85, 0.5, "E", 1.0, "S"); // on the south edge: outside
    Observation(1, -30, 0.0, "E", 0.0, "N"); // no fix
    for (int i = 0; i < 20; ++i)
        Observation(3, -90, 30.5, "E", 30.5, "N");
    Observation(2, -40, 10.5, "E", 50.5, "N");

    struct Case
    {
        double west, north, east, south;
        QStringList cells;
    };
    const Case cases[] = {
        { 10, 51, 12, 49, { "0,0,-40,1", "1,1,-60,1" } },
        { -12, 51, -10, 49, { "1,0,-50,1" } },
        { -12, -49, -10, -51, { "0,0,-45,1" } },
        { 10, -49, 12, -51, { "1,0,-55,1" } },
        { -1, 1, 1, -1, { "0,0,-80,1", "0,1,-75,1", "1,0,-65,1" } },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Cells(c.west, c.north, c.east, c.south), c.cells)
            << c.west << " " << c.north << " " << c.east << " " << c.south;
}

// The rows come packed, several observations to a fetched row: a view whose
// observations fill the packed rows exactly and one whose last row is part
// full lose none of them. The view's rows come first in the table, so that
// the first key slice holds them whatever the number of slices.
TEST_F(BandOccupancy, ReadsEveryObservationWhetherThePackedRowsAreFullOrNot)
{
    Measurement(1, "m");
    for (int device = 1; device <= 48; ++device)
        Device(device, 1, QStringLiteral("00:0C:42:00:01:%1").arg(device, 2, 10, QLatin1Char('0')));
    for (int device = 1; device <= 16; ++device)
        Observation(device, -60 - device, 20.5, "E", 20.5, "N");
    for (int device = 16; device <= 48; ++device)
        Observation(device, device == 48 ? -25 : -90, 21.5, "E", 20.5, "N");
    for (int i = 0; i < 60; ++i)
        Observation(1, -30, 40.5, "E", 20.5, "N");

    EXPECT_EQ(Cells(20, 21, 21, 20), QStringList({ "0,0,-61,16" }));
    EXPECT_EQ(Cells(20, 21, 22, 20), QStringList({ "0,0,-61,16", "1,0,-25,33" }));
}
