/*
 * Checks the texts drawn on the map: the scale bar's rounded length and label for a ground
 * resolution, the coordinate label of a tile, and the placeholder image an offline tile source
 * returns when no cache holds the tile.
 */
#include "core/Geodesy.h"
#include "map/MapScaleBar.h"
#include "map/TServerTileSource.h"
#include "map/TileImage.h"

#include <gtest/gtest.h>

TEST(MapScaleBar, RoundsToFiveThreeOrOneAndSizesTheBar)
{
    struct Case
    {
        double Resolution;
        int Meters;
        int LengthPx;
        const char* Label;
    };
    // The bar takes the longest 5, 3 or 1 times a power of ten that fits in 100 pixels: at 40 m
    // per pixel, 100 pixels span 4000 m, 5000 m is too long, so 3000 m is drawn 3000 / 40 = 75
    // pixels wide.
    const Case cases[] = {
        { 2.5, 100, 40, "100 m" },
        { 0.5, 50, 100, "50 m" },
        { 40, 3000, 75, "3 km" },
        { 9.99, 500, 50, "500 m" },
        { 10, 1000, 100, "1 km" },
        { 0.01, 1, 100, "1 m" },
        // Zoom and latitude: the whole world at the equator, a town at 50°, a street at 60°.
        { MetersPerPixel(0, 0), 10000000, 63, "10000 km" },
        { MetersPerPixel(10, 50), 5000, 50, "5 km" },
        { MetersPerPixel(19, 60), 10, 66, "10 m" },
    };
    for (const Case& c : cases) {
        const TMapScaleBar bar = MapScaleBar(c.Resolution);
        EXPECT_EQ(bar.Meters, c.Meters) << c.Resolution;
        EXPECT_EQ(bar.LengthPx, c.LengthPx) << c.Resolution;
        EXPECT_EQ(bar.Label, QString::fromUtf8(c.Label)) << c.Resolution;
    }
}

TEST(MapScaleBar, NoBarWithoutAResolution)
{
    // At 0.009 m per pixel even 1 m needs over 100 pixels, so no bar is expected, as for a geodesy
    // failure, zero, zoom 20 and latitude 90.
    for (double resolution : { kGeodesyFailure, 0.0, 0.009, MetersPerPixel(20, 0), MetersPerPixel(5, 90) }) {
        const TMapScaleBar bar = MapScaleBar(resolution);
        EXPECT_EQ(bar.Meters, 0) << resolution;
        EXPECT_TRUE(bar.Label.isEmpty()) << resolution;
    }
}

TEST(TileLabel, NamesTilesOfTheWorldOnly)
{
    EXPECT_EQ(TileLabel(2, 1, 2), QStringLiteral("x=2, y=1, zoom=2"));
    EXPECT_EQ(TileLabel(0, 0, 0), QStringLiteral("x=0, y=0, zoom=0"));
    // 524287 is 2^19 - 1, the last column at zoom 19; the refused cases leave the 0 to 2^zoom - 1
    // range or use zoom 20 or an undefined zoom.
    EXPECT_EQ(TileLabel(524287, 0, 19), QStringLiteral("x=524287, y=0, zoom=19"));
    const int outside[][3] = { { 4, 0, 2 }, { 0, 4, 2 }, { -1, 0, 2 }, { 0, -1, 2 }, { 1, 0, 0 }, { 0, 0, 20 },
        { 0, 0, kUndefinedInt } };
    for (const auto& t : outside)
        EXPECT_EQ(TileLabel(t[0], t[1], t[2]), QString()) << t[0] << " " << t[1] << " " << t[2];
}

// An offline tile that no cache holds shows its label on the background;
// kept placeholders follow a changed background.
TEST(TileLabel, PlaceholdersShowTheirTileOnTheBackgroundOfTheMoment)
{
    TServerTileSource source(QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    source.UseCache = false;
    source.WorkOffline = true;
    TTileDef tile;
    tile.XTile = 2;
    tile.YTile = 1;
    tile.Zoom = 2;
    const QImage first = source.TileNow(tile);
    EXPECT_EQ(first.pixel(0, 0), QColor(Qt::white).rgba());
    // The same tile gives an equal image again, while another tile's label makes its image differ.
    EXPECT_EQ(source.TileNow(tile), first);
    tile.XTile = 3;
    EXPECT_NE(source.TileNow(tile), first);
    tile.XTile = 2;
    source.Background = Qt::yellow;
    const QImage yellow = source.TileNow(tile);
    EXPECT_EQ(yellow.pixel(0, 0), QColor(Qt::yellow).rgba());
    EXPECT_EQ(source.TileNow(tile), yellow);
}
