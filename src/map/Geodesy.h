#pragma once

// Geodesy of the map: plain functions on signed decimal degrees. Every
// function answers kGeodesyFailure for an input it cannot work with.
inline constexpr double kGeodesyFailure = -999999;

// |value| <= 180.
bool IsValidLonDec(double value);
// |value| <= 85.0511, the latitude limit of the map's projection.
bool IsValidLatDec(double value);

// Great-circle distance in metres (haversine, earth radius 6372797.560856 m).
double DistanceMeters(double lat1, double lon1, double lat2, double lon2);
