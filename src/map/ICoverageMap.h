#pragma once

#include <QString>
#include <optional>
#include <utility>
#include <vector>

// One observation of a device as its coverage trail shows it: where the car
// stood (signed decimal degrees), the level heard and, when the antenna was
// pointed, the bearing (degrees clockwise from north).
struct TCoverageDot
{
    double Lat = 0;
    double Lon = 0;
    int Level = 0;
    std::optional<double> Bearing;
};

// The map as the windows of stored devices see it: one device's trail at a
// time. Showing a trail replaces the one shown before and brings the map into
// view round it; the estimate of the same device stays where it is.
class ICoverageMap
{
public:
    virtual ~ICoverageMap() = default;

    virtual void ShowCoverage(const QString& caption, std::vector<TCoverageDot> dots) = 0;
    virtual void HideCoverage() = 0;
    virtual bool CoverageShown() const = 0;
    // Rings the trail's dot at that place, when it has one; nullopt rings none.
    virtual void HighlightCoverage(std::optional<std::pair<double, double>> latLon) = 0;
};
