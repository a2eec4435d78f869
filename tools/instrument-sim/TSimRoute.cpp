/*
 * Loads a closed route of lat/lon points from GPX or a text list and finds where the car is after
 * driving a given distance. Each segment is measured on a local flat earth, with longitude scaled
 * by the cosine of the mean latitude. Every constructor leaves at least one point, and the last
 * point joins back to the first. The factories report problems through error and then return the
 * default route at 0, 0.
 */
#include "TSimRoute.h"

#include <QFile>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <cmath>
#include <numbers>

namespace {

constexpr double kEarthRadius = 6371000.0;

double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

// Local flat-earth offsets in metres (north, east) from one point to another.
void Offsets(const TSimRoute::TPoint& from, const TSimRoute::TPoint& to, double& north, double& east)
{
    // 0.001° of latitude is about 111.2 m; at a mean latitude of 60°, 0.001° of longitude is about
    // 55.6 m.
    north = Radians(to.Lat - from.Lat) * kEarthRadius;
    east = Radians(to.Lon - from.Lon) * kEarthRadius * std::cos(Radians((from.Lat + to.Lat) / 2));
}

bool ValidPoint(double lat, double lon)
{
    return std::fabs(lat) <= 90 && std::fabs(lon) <= 180;
}

} // namespace

TSimRoute::TSimRoute()
    : FPoints { TPoint {} }
{
}

TSimRoute::TSimRoute(QList<TPoint> points)
    : FPoints(std::move(points))
{
    // An empty list becomes one point at 0, 0, so FPoints.first and PlaceAt never meet an empty
    // list.
    if (FPoints.isEmpty())
        FPoints.append(TPoint {});
}

// error must not be null: every return path writes to it.
TSimRoute TSimRoute::FromGpx(const QByteArray& gpx, QString* error)
{
    QList<TPoint> track;
    QList<TPoint> wayPoints;
    QXmlStreamReader xml(gpx);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name != u"trkpt" && name != u"rtept" && name != u"wpt")
            continue;
        bool latOk = false;
        bool lonOk = false;
        const TPoint point { xml.attributes().value(QLatin1String("lat")).toDouble(&latOk),
            xml.attributes().value(QLatin1String("lon")).toDouble(&lonOk) };
        if (!latOk || !lonOk || !ValidPoint(point.Lat, point.Lon)) {
            *error = QStringLiteral("line %1: bad lat/lon").arg(xml.lineNumber());
            return {};
        }
        (name == u"wpt" ? wayPoints : track).append(point);
    }
    if (xml.hasError()) {
        *error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return {};
    }
    if (track.isEmpty())
        track = wayPoints;
    if (track.isEmpty()) {
        *error = QStringLiteral("no track, route or way points");
        return {};
    }
    error->clear();
    return TSimRoute(track);
}

TSimRoute TSimRoute::FromPointList(const QString& text, QString* error)
{
    QList<TPoint> points;
    // "52.1,4.3;52.2,4.4 # home" gives two items; the text after "#" is cut off below.
    const QStringList items = text.split(QRegularExpression(QStringLiteral("[;\\r\\n]")), Qt::SkipEmptyParts);
    for (const QString& item : items) {
        const QString pair = item.section(QLatin1Char('#'), 0, 0).trimmed();
        if (pair.isEmpty())
            continue;
        const QStringList numbers = pair.split(QLatin1Char(','));
        bool latOk = false;
        bool lonOk = false;
        const double lat = numbers.value(0).trimmed().toDouble(&latOk);
        const double lon = numbers.value(1).trimmed().toDouble(&lonOk);
        if (numbers.size() != 2 || !latOk || !lonOk || !ValidPoint(lat, lon)) {
            *error = QStringLiteral("not a \"lat,lon\" point: %1").arg(pair);
            return {};
        }
        points.append(TPoint { lat, lon });
    }
    if (points.isEmpty()) {
        *error = QStringLiteral("no points");
        return {};
    }
    error->clear();
    return TSimRoute(points);
}

TSimRoute TSimRoute::FromFile(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    const QByteArray content = file.readAll();
    // Any path not ending in ".gpx" (in any case) is read as a UTF-8 point list.
    if (path.endsWith(QLatin1String(".gpx"), Qt::CaseInsensitive))
        return FromGpx(content, error);
    return FromPointList(QString::fromUtf8(content), error);
}

double TSimRoute::SegmentLength(const TPoint& from, const TPoint& to)
{
    double north = 0;
    double east = 0;
    Offsets(from, to, north, east);
    return std::hypot(north, east);
}

double TSimRoute::Length() const
{
    double length = 0;
    for (qsizetype i = 0; i < FPoints.size(); ++i)
        length += SegmentLength(FPoints.at(i), FPoints.at((i + 1) % FPoints.size()));
    return length;
}

TSimRoute::TPlace TSimRoute::PlaceAt(double metres) const
{
    const double length = Length();
    // One point, or all points equal, gives the first point with course 0.
    if (length <= 0)
        return TPlace { FPoints.first().Lat, FPoints.first().Lon, 0 };
    // A negative distance counts as 0; with length 1000, metres 2300 leaves 300 to walk.
    double left = std::fmod(std::max(metres, 0.0), length);
    for (qsizetype i = 0;; ++i) {
        const TPoint& from = FPoints.at(i);
        const TPoint& to = FPoints.at((i + 1) % FPoints.size());
        const double segment = SegmentLength(from, to);
        // The second test stops at the closing segment even if rounding leaves left a little above
        // the sum of the segments.
        if (left <= segment || i + 1 == FPoints.size()) {
            const double part = segment > 0 ? std::min(left / segment, 1.0) : 0;
            double north = 0;
            double east = 0;
            Offsets(from, to, north, east);
            // The course comes from the whole segment: due east gives 90 and due west gives -90,
            // which becomes 270; a zero-length segment gives 0.
            double course = std::atan2(east, north) * 180.0 / std::numbers::pi;
            if (course < 0)
                course += 360;
            return TPlace { from.Lat + (to.Lat - from.Lat) * part, from.Lon + (to.Lon - from.Lon) * part, course };
        }
        left -= segment;
    }
}
