#pragma once

// Geodesy and tile arithmetic of the map: plain functions on signed decimal
// degrees and on the usual web-map tiling (zoom 0..19, 2^zoom x 2^zoom tiles
// of 256 x 256 pixels, spherical Mercator). Every function answers
// kGeodesyFailure for an input it cannot work with, the sentinel included.
inline constexpr double kGeodesyFailure = -999999;
inline constexpr int kUndefinedInt = -999999;
inline constexpr int kMaxZoom = 19;
inline constexpr int kTileSize = 256;

// |value| <= 180.
bool IsValidLonDec(double value);
// |value| <= 85.0511, the latitude limit of the map's projection.
bool IsValidLatDec(double value);
// 0..19.
bool IsValidZoom(int zoom);
// 0..360.
bool IsValidAngle(double value);

// 2^zoom - 1, or kUndefinedInt for an invalid zoom.
int MaxTileIndex(int zoom);
// Fractional tile coordinates of a position and back.
double LonDecToTileX(int zoom, double lonDec);
double LatDecToTileY(int zoom, double latDec);
double TileXToLonDec(int zoom, double tileX);
double TileYToLatDec(int zoom, double tileY);
// Ground metres per pixel at a latitude.
double MetersPerPixel(int zoom, double latDec);
// A position moved by signed metres along the meridian. A result beyond the
// projection's limit is clamped to +-85.0511 by the sign of the start.
double ShiftLatDecByMeters(int meters, double latDec);
// A position moved by signed metres along its parallel: a metre spans more
// degrees of longitude the further the parallel lies from the equator, so
// the latitude is needed. A result beyond +-180 is clamped by the sign of
// the start.
double ShiftLonDecByMeters(int meters, double lonDec, double latDec);
// Great-circle distance in metres (haversine, earth radius 6372797.560856 m).
double DistanceMeters(double lat1, double lon1, double lat2, double lon2);
// 2^toZoom / 2^fromZoom.
double ZoomScaleFactor(int fromZoom, int toZoom);
