#pragma once

#include <QDateTime>
#include <QString>

class QIODevice;

// A GPX 1.1 document written element by element (UTF-8): Begin writes the
// root, Waypoint one wpt, then TrackPoint the points of the one track
// segment in order, End closes what is open. Waypoints come before the
// track, as the schema orders them. Texts are escaped for XML. A failed
// write throws TExportError.
class TGpxWriter
{
public:
    explicit TGpxWriter(QIODevice& out);

    void Begin(const QString& name);
    void Waypoint(double lat, double lon, const QString& name, const QString& description);
    void TrackPoint(double lat, double lon, const QDateTime& time);
    void End();

private:
    void Write(const QString& text);

    QIODevice& FOut;
    QString FName;
    bool FTrackOpen = false;
};
