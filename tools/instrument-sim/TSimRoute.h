#pragma once

#include <QList>
#include <QString>

// A route the simulated car drives round and round: after the last point it
// returns to the first. Coordinates are signed decimal degrees.
class TSimRoute
{
public:
    struct TPoint
    {
        double Lat = 0;
        double Lon = 0;
    };
    struct TPlace
    {
        double Lat = 0;
        double Lon = 0;
        // Degrees clockwise from north, 0 <= course < 360.
        double Course = 0;
    };

    // One point at 0, 0.
    TSimRoute();
    // At least one point.
    explicit TSimRoute(QList<TPoint> points);

    // Track, route or else way points of a GPX document.
    static TSimRoute FromGpx(const QByteArray& gpx, QString* error);
    // "lat,lon" pairs separated by ";" or line ends; "#" starts a comment.
    static TSimRoute FromPointList(const QString& text, QString* error);
    // A ".gpx" file or a point list file.
    static TSimRoute FromFile(const QString& path, QString* error);

    // Metres of one round.
    double Length() const;
    // Where the car is after driving this many metres from the first point.
    TPlace PlaceAt(double metres) const;

private:
    static double SegmentLength(const TPoint& from, const TPoint& to);

    QList<TPoint> FPoints;
};
