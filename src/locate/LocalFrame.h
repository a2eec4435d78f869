#pragma once

// A point of the local frame: metres east (X) and north (Y) of its origin.
struct TPlanePoint
{
    double X = 0;
    double Y = 0;
};

// A flat metric frame around one reference point (equirectangular). Over the
// few tens of kilometres of one drive its error stays far below the spread
// of the bearings themselves. Positions are signed decimal degrees.
class TLocalFrame
{
public:
    TLocalFrame(double originLat, double originLon);

    TPlanePoint ToPlane(double lat, double lon) const;
    // Degrees of a plane point: first latitude, then longitude.
    void ToDegrees(const TPlanePoint& point, double& lat, double& lon) const;

private:
    double FOriginLat;
    double FOriginLon;
    double FMetresPerDegreeLon;
};
