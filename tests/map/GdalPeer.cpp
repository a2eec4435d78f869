/*
 * Drives GDAL's command-line programs for the tests. Run starts a program and collects its merged
 * output and exit code. The two builders write a source file into a folder and convert it to
 * MBTiles with gdal_translate or ogr2ogr. Each builder returns the output path only when every
 * step exited with code 0 and the file exists, and an empty string otherwise.
 */
#include "GdalPeer.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace {
// Half the width of the Web Mercator (EPSG:3857) plane in metres, so the plane spans from
// -kOriginShift to +kOriginShift on both axes.
constexpr double kOriginShift = 20037508.342789244;
}

namespace GdalPeer {

QString Run(const QString& program, const QStringList& arguments, int* exitCode)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // If the program fails to start or runs past 60 s, the result is an empty text and *exitCode
    // is left untouched, so callers preset it to a failure value such as -1.
    if (!process.waitForStarted() || !process.waitForFinished(60000))
        return {};
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAll());
}

QString RasterMbTiles(const QString& folder, const QString& name, int zoom, int x, int y, int columns,
    const QColor& top, const QColor& bottom)
{
    // The image is 256 px wide per tile and one tile high. Rows 0 to 127 get top and rows 128 to
    // 255 get bottom.
    QImage image(256 * columns, 256, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, image.width(), 128, top);
    painter.fillRect(0, 128, image.width(), 128, bottom);
    painter.end();
    const QString png = QDir(folder).filePath(name + QStringLiteral(".png"));
    const QString tif = QDir(folder).filePath(name + QStringLiteral(".tif"));
    const QString out = QDir(folder).filePath(name + QStringLiteral(".mbtiles"));
    if (!image.save(png))
        return {};
    // The tile edge in metres at the zoom. At zoom 1 it is 20037508.34 m, so tile x 1 starts at
    // west 0 and tile y 0 at north 20037508.34.
    const double size = 2 * kOriginShift / double(1 << zoom);
    const double west = -kOriginShift + x * size;
    const double north = kOriginShift - y * size;
    int code = -1;
    // -a_ullr georeferences the PNG to the tiles' bounds, upper left then lower right, so each
    // image pixel covers one tile pixel at that zoom.
    Run(QStringLiteral("gdal_translate"),
        { QStringLiteral("-q"), QStringLiteral("-a_srs"), QStringLiteral("EPSG:3857"),
            QStringLiteral("-a_ullr"), QString::number(west, 'f', 6), QString::number(north, 'f', 6),
            QString::number(west + columns * size, 'f', 6), QString::number(north - size, 'f', 6), png, tif },
        &code);
    if (code != 0)
        return {};
    // The second call turns the georeferenced TIFF into MBTiles. code is reused, so a failure here
    // shows in the final check.
    Run(QStringLiteral("gdal_translate"),
        { QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("MBTILES"), tif, out }, &code);
    return code == 0 && QFile::exists(out) ? out : QString();
}

QString VectorMbTiles(const QString& folder, const QString& name)
{
    const QString json = QDir(folder).filePath(name + QStringLiteral(".geojson"));
    const QString out = QDir(folder).filePath(name + QStringLiteral(".mbtiles"));
    QFile file(json);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // One point feature. The MAXZOOM=5 creation option makes ogr2ogr build vector tiles up to zoom
    // 5.
    file.write(R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"n":1},)"
               R"("geometry":{"type":"Point","coordinates":[14.4,50.1]}}]})");
    file.close();
    int code = -1;
    Run(QStringLiteral("ogr2ogr"),
        { QStringLiteral("-f"), QStringLiteral("MBTILES"), out, json, QStringLiteral("-dsco"),
            QStringLiteral("MAXZOOM=5") },
        &code);
    return code == 0 && QFile::exists(out) ? out : QString();
}

} // namespace GdalPeer
