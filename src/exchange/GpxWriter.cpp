/*
 * Writes a GPX 1.1 document as text in call order. Begin keeps the name for the track and writes
 * the XML header, the root and the metadata. Waypoint writes one wpt. TrackPoint opens the single
 * track on its first call and then appends points to it. End closes the track only if FTrackOpen
 * shows one was opened, and then closes the root.
 */
#include "exchange/GpxWriter.h"

#include "exchange/ExchangeTime.h"
#include "exchange/ExportTypes.h"
#include "exchange/TKmlWriter.h"

#include <QIODevice>

namespace {

QString Position(double lat, double lon)
{
    // Fixed six decimal places, with no padding width: 49.5 becomes "49.500000".
    return QStringLiteral("lat=\"%1\" lon=\"%2\"").arg(lat, 0, 'f', 6).arg(lon, 0, 'f', 6);
}

} // namespace

TGpxWriter::TGpxWriter(QIODevice& out)
    : FOut(out)
{
}

void TGpxWriter::Begin(const QString& name)
{
    FName = name;
    Write(QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"Skarvo\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        "<metadata><name>%1</name></metadata>\n")
              .arg(XmlText(name)));
}

void TGpxWriter::Waypoint(double lat, double lon, const QString& name, const QString& description)
{
    Write(QStringLiteral("<wpt %1><name>%2</name><desc>%3</desc></wpt>\n")
              .arg(Position(lat, lon), XmlText(name), XmlText(description)));
}

void TGpxWriter::TrackPoint(double lat, double lon, const QDateTime& time)
{
    // The track is opened lazily, so a file with waypoints only has no empty trk element.
    if (!FTrackOpen) {
        Write(QStringLiteral("<trk><name>%1</name><trkseg>\n").arg(XmlText(FName)));
        FTrackOpen = true;
    }
    // An invalid time leaves out the time element instead of writing an empty one.
    const QString stamp
        = time.isValid() ? QStringLiteral("<time>%1</time>").arg(IsoUtcText(time)) : QString();
    Write(QStringLiteral("<trkpt %1>%2</trkpt>\n").arg(Position(lat, lon), stamp));
}

void TGpxWriter::End()
{
    if (FTrackOpen)
        Write(QStringLiteral("</trkseg></trk>\n"));
    Write(QStringLiteral("</gpx>\n"));
}

void TGpxWriter::Write(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    if (FOut.write(bytes) != bytes.size())
        throw TExportError(FOut.errorString().toStdString());
}
