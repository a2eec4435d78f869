#include "core/Coordinates.h"
#include "map/Geodesy.h"

#include <gtest/gtest.h>

TEST(DistanceMeters, KnownDistances)
{
    EXPECT_EQ(DistanceMeters(50.08, 14.42, 50.08, 14.42), 0);
    // One minute of arc along a meridian on this sphere.
    EXPECT_NEAR(DistanceMeters(50, 14, 50 + 1.0 / 60, 14), 1853.8, 0.1);
    // Prague to Brno, about 184 km.
    EXPECT_NEAR(DistanceMeters(50.0755, 14.4378, 49.1951, 16.6068) / 1000, 184.4, 0.1);
    // Symmetric, and the signs of the hemispheres count.
    EXPECT_DOUBLE_EQ(DistanceMeters(-33.9, 18.4, -34.0, 18.5), DistanceMeters(-34.0, 18.5, -33.9, 18.4));
    EXPECT_NEAR(DistanceMeters(0, -0.5, 0, 0.5), 2 * DistanceMeters(0, 0, 0, 0.5), 1e-6);
}

TEST(DistanceMeters, InvalidCoordinatesFail)
{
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
