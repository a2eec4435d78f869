/*
 * Tests the spherical distance, the slippy-map tile conversions for zooms 0 to 19, and shifts of
 * latitude and longitude by metres. Inputs outside their ranges, NaN or sentinel inputs must give
 * kGeodesyFailure.
 */
#include "core/Coordinates.h"
#include "core/Geodesy.h"

#include <gtest/gtest.h>

TEST(DistanceMeters, KnownDistances)
{
    // Identical points give exactly 0, not just a tiny value.
    EXPECT_EQ(DistanceMeters(50.08, 14.42, 50.08, 14.42), 0);
    // One minute of arc along a meridian on this sphere.
    EXPECT_NEAR(DistanceMeters(50, 14, 50 + 1.0 / 60, 14), 1853.8, 0.1);
    // Prague to Brno, about 184 km.
    EXPECT_NEAR(DistanceMeters(50.0755, 14.4378, 49.1951, 16.6068) / 1000, 184.4, 0.1);
    // Symmetric, and the signs of the hemispheres count.
    EXPECT_DOUBLE_EQ(DistanceMeters(-33.9, 18.4, -34.0, 18.5), DistanceMeters(-34.0, 18.5, -33.9, 18.4));
    // Crossing the prime meridian from -0.5 to 0.5 equals twice the distance from 0 to 0.5.
    EXPECT_NEAR(DistanceMeters(0, -0.5, 0, 0.5), 2 * DistanceMeters(0, 0, 0, 0.5), 1e-6);
}

TEST(DistanceMeters, InvalidCoordinatesFail)
{
    // A latitude beyond ±85.0511, a longitude beyond ±180, kNoCoordinate or NaN in any place
    // fails. The exact edges checked below still pass.
    const double cases[][4] = {
        {90, 14, 50, 14},
        {50, 14, -85.06, 14},
        {50, 180.5, 50, 14},
        {50, 14, 50, -181},
        {kNoCoordinate, 14, 50, 14},
        {50, 14, 50, kNoCoordinate},
        {std::nan(""), 14, 50, 14},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DistanceMeters(c[0], c[1], c[2], c[3]), kGeodesyFailure) << c[0] << " " << c[1] << " " << c[2] << " " << c[3];
    EXPECT_NE(DistanceMeters(85.0511, 180, -85.0511, -180), kGeodesyFailure);
}

TEST(TileArithmetic, KnownValues)
{
    // Zoom 0 has one tile, so longitude 0 lies half way across at 0.5. At zoom 1 the equator is y
    // = 1, the border between the two rows, and x = 0 is the west edge at -180.
    EXPECT_DOUBLE_EQ(LonDecToTileX(0, 0), 0.5);
    EXPECT_NEAR(LatDecToTileY(1, 0), 1.0, 1e-12);
    EXPECT_DOUBLE_EQ(TileXToLonDec(7, 0), -180);
    EXPECT_NEAR(TileYToLatDec(0, 0), 85.0511, 1e-4);
    EXPECT_EQ(MaxTileIndex(0), 0);
    // The largest tile index is 2^zoom − 1: 2^19 − 1 = 524287.
    EXPECT_EQ(MaxTileIndex(19), 524287);
    // The factor is 2^(to − from): going from 10 to 12 gives 4, and from 12 to 10 gives 0.25.
    EXPECT_DOUBLE_EQ(ZoomScaleFactor(10, 12), 4);
    EXPECT_DOUBLE_EQ(ZoomScaleFactor(12, 10), 0.25);
    EXPECT_DOUBLE_EQ(ZoomScaleFactor(5, 5), 1);
    EXPECT_NEAR(MetersPerPixel(0, 0), 156543.03, 0.01);
    // Round trips through the tile coordinates.
    for (int zoom : { 0, 7, 19 }) {
        EXPECT_NEAR(TileXToLonDec(zoom, LonDecToTileX(zoom, 15.3768225)), 15.3768225, 1e-9);
        EXPECT_NEAR(TileYToLatDec(zoom, LatDecToTileY(zoom, -49.8816119)), -49.8816119, 1e-9);
    }
}

TEST(TileArithmetic, UndefinedInputsGiveTheSentinel)
{
    // A zoom outside 0 to 19, a latitude past 85.0511, a negative tile coordinate, NaN,
    // kUndefinedInt or a failure value passed back in each give kGeodesyFailure. MaxTileIndex
    // answers kUndefinedInt instead.
    EXPECT_EQ(LatDecToTileY(3, 85.0512), kGeodesyFailure);
    EXPECT_EQ(LonDecToTileX(20, 0), kGeodesyFailure);
    EXPECT_EQ(LonDecToTileX(-1, 0), kGeodesyFailure);
    EXPECT_EQ(LonDecToTileX(3, kGeodesyFailure), kGeodesyFailure);
    EXPECT_EQ(TileXToLonDec(3, -0.5), kGeodesyFailure);
    EXPECT_EQ(TileYToLatDec(3, std::nan("")), kGeodesyFailure);
    EXPECT_EQ(MetersPerPixel(kUndefinedInt, 50), kGeodesyFailure);
    EXPECT_EQ(ZoomScaleFactor(0, 20), kGeodesyFailure);
    EXPECT_EQ(MaxTileIndex(20), kUndefinedInt);
    EXPECT_EQ(ShiftLatDecByMeters(kUndefinedInt, 50), kGeodesyFailure);
    EXPECT_EQ(ShiftLonDecByMeters(100, 14, kGeodesyFailure), kGeodesyFailure);
}

TEST(ShiftByMeters, StepsAreMetresOnTheGroundInBothDirections)
{
    // At 50 degrees north a 500 m step must stay about 500 m whichever way
    // it goes (the two functions once had their latitude factor swapped:
    // 778 m north-south, 322 m east-west).
    for (double lat : { 0.0, 50.0, -70.0 }) {
        // Checked at the equator, 50°N and 70°S to within 2 m. A negative step moves south or
        // west.
        const double north = ShiftLatDecByMeters(500, lat);
        EXPECT_NEAR(DistanceMeters(lat, 14, north, 14), 500, 2) << lat;
        const double east = ShiftLonDecByMeters(500, 14, lat);
        EXPECT_NEAR(DistanceMeters(lat, 14, lat, east), 500, 2) << lat;
        EXPECT_LT(ShiftLonDecByMeters(-500, 14, lat), 14);
        EXPECT_LT(ShiftLatDecByMeters(-500, lat), lat);
    }
}

TEST(ShiftByMeters, ResultsBeyondTheWorldAreClamped)
{
    // Shifts that go too far are clamped to ±85.0511 latitude and ±180 longitude.
    EXPECT_DOUBLE_EQ(ShiftLatDecByMeters(1000000, 85), 85.0511);
    EXPECT_DOUBLE_EQ(ShiftLatDecByMeters(-1000000, -85), -85.0511);
    EXPECT_DOUBLE_EQ(ShiftLonDecByMeters(-1000000, -179.9, 0), -180);
    EXPECT_DOUBLE_EQ(ShiftLonDecByMeters(1000000, 179.9, 50), 180);
}
