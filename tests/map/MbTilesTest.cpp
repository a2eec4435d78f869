/*
 * Tests reading and writing MBTiles files. GdalPeer makes raster and vector files with GDAL tools,
 * TMbTilesSource opens one file and serves tiles in the map's XYZ rows, and TOfflineMaps stacks
 * several files. ExportMbTiles writes the cached tiles of a view into a new file, checked with
 * GDAL's own tools and the project's reader. TSimpleOsmMap shows offline maps instead of asking
 * its tile server. Each fixture works in its own temporary directory.
 */
#include "GdalPeer.h"
#include "TTileSimulator.h"
#include "map/MbTilesExport.h"
#include "map/TMbTilesSource.h"
#include "map/TOfflineMaps.h"
#include "map/TTileCache.h"
#include "map/TileImage.h"
#include "map/TileUrl.h"
#include "map/widgets/TSimpleOsmMap.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <sqlite3.h>

namespace {

// Tile (4, 3) at zoom 3 lies just north-east of (0, 0); the file keeps it
// in TMS row 4, so a reader that forgets the flip finds nothing there.
constexpr int kZoom = 3;
// TMS rows count from the south: at zoom 3, row 3 is stored as 2^3 - 1 - 3 = 4.
constexpr int kX = 4;
constexpr int kY = 3;

// Compares colours with a tolerance below 8 per channel; alpha is ignored.
bool IsColour(const QImage& image, int x, int y, const QColor& colour)
{
    const QColor c = image.pixelColor(x, y);
    return std::abs(c.red() - colour.red()) < 8 && std::abs(c.green() - colour.green()) < 8
        && std::abs(c.blue() - colour.blue()) < 8;
}

// Hashes the whole file with SHA-256, to show a read leaves it byte for byte the same.
QByteArray Checksum(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

class MbTiles : public ::testing::Test
{
protected:
    // columns sets how many tile columns from kX eastward the raster covers, as the stacking test
    // shows with 2 columns reaching kX + 1; top and bottom colour the tile's upper and lower
    // halves.
    QString Raster(const QString& name, int columns, const QColor& top, const QColor& bottom)
    {
        const QString path = GdalPeer::RasterMbTiles(FDir.path(), name, kZoom, kX, kY, columns, top, bottom);
        EXPECT_FALSE(path.isEmpty()) << "gdal_translate failed";
        return path;
    }
    QString Copy(const QString& from, const QString& name)
    {
        const QString to = FDir.filePath(name);
        QFile::copy(from, to);
        // The copy is made writable for its owner so the tests can resize it or update it with
        // SQLite.
        QFile(to).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return to;
    }

    QTemporaryDir FDir;
};

TEST_F(MbTiles, ATileOfGdalsFileComesInTheMapsTilingAndTheFileStaysUntouched)
{
    const QString path = Raster(QStringLiteral("city"), 1, Qt::red, Qt::blue);
    const QByteArray before = Checksum(path);
    const QStringList filesBefore = QDir(FDir.path()).entryList(QDir::Files);

    // fault starts at a failure value, so the check shows that Open set it to None.
    TMbTilesFault fault = TMbTilesFault::Damaged;
    const auto source = TMbTilesSource::Open(path, fault);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(fault, TMbTilesFault::None);
    EXPECT_EQ(source->Format(), QStringLiteral("png"));
    EXPECT_EQ(source->MinZoom(), kZoom);
    EXPECT_EQ(source->MaxZoom(), kZoom);
    // Tile column 4 at zoom 3 spans 4 * 45 - 180 = 0 to 45 degrees of longitude, matching the
    // file's bounds.
    EXPECT_NEAR(source->Bounds().West, 0, 1e-6);
    EXPECT_NEAR(source->Bounds().East, 45, 1e-6);

    const QImage tile = DecodeTile(source->Tile(kZoom, kX, kY));
    ASSERT_FALSE(tile.isNull());
    EXPECT_TRUE(IsColour(tile, 128, 20, Qt::red));
    EXPECT_TRUE(IsColour(tile, 128, 235, Qt::blue));
    // The mirrored row, outside the bounds, and outside the zooms hold nothing.
    EXPECT_TRUE(source->Tile(kZoom, kX, 7 - kY).isEmpty());
    EXPECT_TRUE(source->Tile(kZoom, kX + 1, kY).isEmpty());
    EXPECT_TRUE(source->Tile(kZoom - 1, kX / 2, kY / 2).isEmpty());
    EXPECT_TRUE(source->Tile(kZoom + 1, 2 * kX, 2 * kY).isEmpty());

    // Read-only: no journal beside it, not a byte changed.
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), filesBefore);
    EXPECT_EQ(Checksum(path), before);
}

TEST_F(MbTiles, TheFirstFileThatHoldsATileGivesIt)
{
    const QString city = Raster(QStringLiteral("city"), 1, Qt::red, Qt::red);
    const QString region = Raster(QStringLiteral("region"), 2, Qt::green, Qt::green);
    TOfflineMaps maps;
    ASSERT_EQ(maps.Open({ city, region }), QStringList());
    // city is listed first, so its red wins at kX; only region reaches kX + 1, and nothing covers
    // kX + 2.
    EXPECT_TRUE(IsColour(DecodeTile(maps.Tile(kZoom, kX, kY)), 10, 10, Qt::red));
    EXPECT_TRUE(IsColour(DecodeTile(maps.Tile(kZoom, kX + 1, kY)), 10, 10, Qt::green));
    EXPECT_TRUE(maps.Tile(kZoom, kX + 2, kY).isEmpty());

    ASSERT_EQ(maps.Open({ region, city }), QStringList());
    EXPECT_TRUE(IsColour(DecodeTile(maps.Tile(kZoom, kX, kY)), 10, 10, Qt::green));
}

TEST_F(MbTiles, FilesThatAreNoRasterMapAreRefusedWithTheirReason)
{
    const QString good = Raster(QStringLiteral("good"), 1, Qt::red, Qt::red);
    const QString vector = GdalPeer::VectorMbTiles(FDir.path(), QStringLiteral("vector"));
    ASSERT_FALSE(vector.isEmpty()) << "ogr2ogr failed";

    // Broken inputs: a copy cut to 4096 bytes, 9000 bytes of text, an SQLite file with an
    // unrelated table, and a copy whose format entry says tiff; a missing path joins them in the
    // table.
    const QString truncated = Copy(good, QStringLiteral("truncated.mbtiles"));
    QFile(truncated).resize(4096);
    const QString noise = FDir.filePath(QStringLiteral("noise.mbtiles"));
    {
        QFile file(noise);
        file.open(QIODevice::WriteOnly);
        for (int i = 0; i < 300; ++i)
            file.write("not an sqlite database at all ");
    }
    const QString otherDb = FDir.filePath(QStringLiteral("other.mbtiles"));
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(otherDb).constData(), &db);
    sqlite3_exec(db, "CREATE TABLE photos (id INTEGER, data BLOB)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const QString jpegNamedOdd = Copy(good, QStringLiteral("tiff.mbtiles"));
    sqlite3_open(QFile::encodeName(jpegNamedOdd).constData(), &db);
    sqlite3_exec(db, "UPDATE metadata SET value = 'tiff' WHERE name = 'format'", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    const struct
    {
        QString Path;
        TMbTilesFault Fault;
        // A text fragment each refusal message must contain beside the path.
        const char* Reason;
    } cases[] = {
        { vector, TMbTilesFault::VectorTiles, "vektorové dlaždice" },
        { truncated, TMbTilesFault::Damaged, "poškozený" },
        { noise, TMbTilesFault::NotMbTiles, "nejde o soubor MBTiles" },
        { otherDb, TMbTilesFault::NotMbTiles, "nejde o soubor MBTiles" },
        { jpegNamedOdd, TMbTilesFault::UnknownFormat, "neznámý formát" },
        { FDir.filePath(QStringLiteral("gone.mbtiles")), TMbTilesFault::Missing, "neexistuje" },
    };
    for (const auto& c : cases) {
        TMbTilesFault fault = TMbTilesFault::None;
        EXPECT_EQ(TMbTilesSource::Open(c.Path, fault), nullptr) << c.Path.toStdString();
        EXPECT_EQ(fault, c.Fault) << c.Path.toStdString();

        // The good file still serves beside the refused one.
        TOfflineMaps maps;
        // The refused file comes first, so the good file still answering shows a refusal does not
        // stop the rest of the list.
        const QStringList refusals = maps.Open({ c.Path, good });
        ASSERT_EQ(refusals.size(), 1);
        EXPECT_TRUE(refusals[0].contains(c.Path)) << refusals[0].toStdString();
        EXPECT_TRUE(refusals[0].contains(QString::fromUtf8(c.Reason))) << refusals[0].toStdString();
        EXPECT_FALSE(maps.Tile(kZoom, kX, kY).isEmpty());
    }
}

class MbTilesExport : public MbTiles
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(FCache.Open(FDir.filePath(QStringLiteral("map_cache.fdb"))), QString());
    }

    // A 512 x 512 view centred on (0, 0) at zoom 2.
    static TMapViewport View() { return { 2, 2, 2, 512, 512, MetersPerPixel(2, 0) }; }
    void Store(int zoom, int x, int y)
    {
        // Tiles are keyed by the host of kUrl and hold the simulator's PNG for that tile, so
        // exported bytes compare with TilePng.
        ASSERT_EQ(FCache.Store({ TileUrlHost(kUrl), QStringLiteral("png"), zoom, x, y },
                      TTileSimulator::TilePng(zoom, x, y), QDateTime::currentDateTime()),
            QString());
    }

    static inline const QString kUrl = QStringLiteral("http://127.0.0.1:9/[zoom]/[x]/[y].png");
    TTileCache FCache { QStringLiteral("SYSDBA"), QStringLiteral("lockerbox") };
};

TEST_F(MbTilesExport, TheCachedTilesOfTheViewGoIntoAFileThatGdalReads)
{
    // At zoom 2 the world is 1024 pixels, so the 512-pixel view spans half of 360 degrees, -90 to
    // 90, exported for zooms 2 to 3.
    const TMbTilesExportArea area = AreaOnScreen(View(), 2, 3);
    EXPECT_NEAR(area.Bounds.West, -90, 1e-9);
    EXPECT_NEAR(area.Bounds.East, 90, 1e-9);
    // Tiles 1..2 at zoom 2 and 2..5 at zoom 3: the edges lie on tile borders.
    ASSERT_EQ(TilesOfArea(area), 4 + 16);
    // Zoom-3 tiles x and y 2..6 are stored except (5, 5): the area's 16 minus one gives 15, plus
    // (2, 2, 2) makes 16 written, while 3 zoom-2 tiles and (3, 5, 5) are the 4 missing. Column 6
    // lies outside the area.
    for (int x = 2; x <= 6; ++x)
        for (int y = 2; y <= 6; ++y)
            if (x != 5 || y != 5)
                Store(3, x, y);
    Store(2, 2, 2);

    const QString path = FDir.filePath(QStringLiteral("export.mbtiles"));
    qint64 lastDone = 0;
    const TMbTilesExportResult result
        = ExportMbTiles(FCache, kUrl, area, path, [&](qint64 done, qint64 total) {
              EXPECT_EQ(total, 20);
              lastDone = done;
              return true;
          });
    ASSERT_EQ(result.Error, QString());
    EXPECT_EQ(result.Written, 16);
    EXPECT_EQ(result.Missing, 4);
    EXPECT_EQ(lastDone, 20);

    int code = -1;
    const QString info = GdalPeer::Run(QStringLiteral("gdalinfo"), { path }, &code);
    ASSERT_EQ(code, 0) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Driver: MBTiles/MBTiles"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("ZOOM_LEVEL=3"))) << info.toStdString();

    // A pixel of tile (3, 4, 4) in GDAL's eyes has that tile's colour.
    const QString located = GdalPeer::Run(QStringLiteral("gdallocationinfo"),
        { QStringLiteral("-valonly"), QStringLiteral("-wgs84"), path,
            QString::number(TileXToLonDec(3, 4.1), 'f', 6), QString::number(TileYToLatDec(3, 4.1), 'f', 6) },
        &code);
    ASSERT_EQ(code, 0) << located.toStdString();
    const QStringList bands = located.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(bands.size(), 3) << located.toStdString();
    // The point at tile coordinate 4.1 lies inside tile (3, 4, 4); GDAL prints one value per band,
    // compared with that tile's colour.
    const QColor colour = QColor::fromRgb(TTileSimulator::TileColour(3, 4, 4));
    EXPECT_EQ(bands[0].trimmed().toInt(), colour.red());
    EXPECT_EQ(bands[1].trimmed().toInt(), colour.green());
    EXPECT_EQ(bands[2].trimmed().toInt(), colour.blue());
    const QString png = FDir.filePath(QStringLiteral("export.png"));
    GdalPeer::Run(QStringLiteral("gdal_translate"),
        { QStringLiteral("-q"), QStringLiteral("-of"), QStringLiteral("PNG"), path, png }, &code);
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(QImage(png).isNull());

    // Our own reader takes the same bytes back at the same place.
    TMbTilesFault fault = TMbTilesFault::None;
    const auto source = TMbTilesSource::Open(path, fault);
    ASSERT_NE(source, nullptr) << int(fault);
    // The reader returns the exact bytes stored, at the XYZ rows the cache used.
    EXPECT_EQ(source->Tile(3, 4, 4), TTileSimulator::TilePng(3, 4, 4));
    EXPECT_EQ(source->Tile(2, 2, 2), TTileSimulator::TilePng(2, 2, 2));
    EXPECT_TRUE(source->Tile(3, 5, 5).isEmpty());
    EXPECT_TRUE(source->Tile(3, 6, 4).isEmpty());
}

TEST_F(MbTilesExport, ACancelledExportLeavesNoFileAndKeepsAnEarlierOne)
{
    Store(2, 2, 2);
    const QString path = FDir.filePath(QStringLiteral("export.mbtiles"));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("an earlier export");
    earlier.close();

    // The callback returns false once done reaches 5, cancelling part way.
    const TMbTilesExportResult result = ExportMbTiles(
        FCache, kUrl, AreaOnScreen(View(), 2, 3), path, [](qint64 done, qint64) { return done < 5; });
    EXPECT_TRUE(result.Cancelled);
    // Only export.mbtiles matches, so no temporary or journal file was left beside it.
    EXPECT_EQ(QDir(FDir.path()).entryList({ QStringLiteral("export.*") }, QDir::Files),
        QStringList { QStringLiteral("export.mbtiles") });
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("an earlier export"));
}

// The map window with offline maps: the tiles come from the file, the tile
// server sees no request and the cache gets nothing; without them (or with
// a refused file only) the tile server is back.
TEST_F(MbTiles, TheMapShowsTheOfflineMapAndAsksTheServerForNothing)
{
    const QString city = Raster(QStringLiteral("city"), 1, Qt::red, Qt::blue);
    const QString vector = GdalPeer::VectorMbTiles(FDir.path(), QStringLiteral("vector"));
    TTileSimulator server;
    server.Start();
    TSimpleOsmMap map(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    map.resize(512, 512);
    map.SetDatabaseFilePath(FDir.filePath(QStringLiteral("map_cache.fdb")));
    map.SetUseCache(true);
    map.SetOsmMapUrl(server.UrlTemplate());
    map.show();
    // An empty list of refusals means the file was accepted.
    ASSERT_EQ(map.SetOfflineMaps({ city }), QStringList());
    EXPECT_TRUE(map.OfflineMapsInUse());

    // The centre of the view is the centre of tile (4, 3).
    map.ShowMap(TileXToLonDec(kZoom, kX + 0.5), TileYToLatDec(kZoom, kY + 0.5), kZoom);
    EXPECT_EQ(map.LastError(), QString());
    QTest::qWait(300);
    const QImage shown = map.grab().toImage();
    EXPECT_TRUE(IsColour(shown, 256, 256 - 64, Qt::red));
    EXPECT_TRUE(IsColour(shown, 256, 256 + 64, Qt::blue));
    // The next tile west is in no file: blank, not fetched.
    EXPECT_TRUE(IsColour(shown, 256 - 200, 256 - 64, map.palette().color(QPalette::Window)));
    EXPECT_EQ(server.TilePaths(), QStringList());
    EXPECT_EQ(map.PendingTiles(), 0);
    TTileCache cache(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(cache.Open(map.DatabaseFilePath()), QString());
    EXPECT_FALSE(
        cache.Find({ TileUrlHost(server.UrlTemplate()), QStringLiteral("png"), kZoom, kX, kY }, -1).Found);

    // A refused file alone: the map goes back to its tile server.
    const QStringList refusals = map.SetOfflineMaps({ vector });
    ASSERT_EQ(refusals.size(), 1);
    EXPECT_FALSE(map.OfflineMapsInUse());
    const QString centre = QStringLiteral("%1/%2/%3").arg(kZoom).arg(kX).arg(kY);
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.TilePaths().contains(centre); }, 10000));
}

} // namespace
