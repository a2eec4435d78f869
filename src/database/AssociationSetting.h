#pragma once

#include <QString>

// The device association setting ("parametry"/"chovani"): "distance;days;on;"
// with the largest distance in metres (10 to 30000), the largest age in days
// (0 to 365) and "0" for off. A text that is not exactly three items leaves
// the association on with the defaults 500 m and 1 day.
struct TAssociationSetting
{
    int DistanceMeters = 500;
    int Days = 1;
    bool On = true;

    static TAssociationSetting Parse(const QString& text);
};

// The search window in degrees (used for latitude and longitude alike):
// the distance over the length of one degree of longitude at that latitude.
double AssociationToleranceDegrees(int distanceMeters, double latitudeMagnitude);
