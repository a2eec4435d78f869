/*
 * Tests the text files of map objects: a point written and read back, how bad or short files are
 * handled, how new file names are chosen, and the conversion between azimuths and screen angles.
 * Each fixture owns a temporary folder. Write and Read move raw bytes, so tests can check single
 * lines of a saved file or hand a loader a file built byte by byte.
 */
#include "map/MapObjectFile.h"
#include "map/TMapDraw.h"
#include "map/TPoi.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ObjectFiles : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return FDir.filePath(name); }
    void Write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(Path(name));
        // An ASSERT in a void helper ends only the helper: the failure is recorded, but the
        // calling test continues.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& name) const
    {
        QFile file(Path(name));
        // A file that cannot be opened reads as empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir FDir;
};

TEST_F(ObjectFiles, PointRoundTripWithDecimalCommasAndLineBreaksAsBlanks)
{
    // The hemisphere letter sets the sign, so W14,25 becomes -14.25, and both a dot and a comma
    // are read as the decimal separator.
    TPoi point(QStringLiteral("img/a.png"), true, 12, QStringLiteral("#00ff00"), QStringLiteral("N50.5"),
        QStringLiteral("W14,25"), QStringLiteral("Home"), QStringLiteral("first\r\nsecond"), false);
    ASSERT_TRUE(point.IsValid());
    ASSERT_TRUE(point.SaveToFile(Path(QStringLiteral("Home.poi"))));
    // Lines are checked by index: 3 is the colour in upper-case hex without #, 4 and 5 are
    // latitude and longitude with decimal commas, 7 is the description with its line break turned
    // into a blank, and 8 is the last constructor flag, written 0.
    const QList<QByteArray> lines = Read(QStringLiteral("Home.poi")).split('\n');
    ASSERT_GE(lines.size(), 9);
    EXPECT_EQ(lines[3].trimmed(), "00FF00");
    EXPECT_EQ(lines[4].trimmed(), "50,5");
    EXPECT_EQ(lines[5].trimmed(), "-14,25");
    EXPECT_EQ(lines[7].trimmed(), "first second") << "no line of the file moves";
    EXPECT_EQ(lines[8].trimmed(), "0");

    TPoi read;
    ASSERT_TRUE(read.LoadFromFile(Path(QStringLiteral("Home.poi"))));
    EXPECT_EQ(read.Lat, 50.5);
    EXPECT_EQ(read.Lon, -14.25);
    EXPECT_EQ(read.BodVelikost, 12);
    EXPECT_TRUE(read.ObrazekZeSouboru);
    EXPECT_FALSE(read.Zobrazovat);
    EXPECT_EQ(read.Popis, QStringLiteral("first second"));
    EXPECT_EQ(read.Nazev, point.Nazev);
}

TEST_F(ObjectFiles, BadCoordinatesGetTheWarningAndShortFilesAreNotRead)
{
    // The latitude abc cannot be read, so the point is refused. The coordinate warning is written
    // into the file, and the bad values are kept.
    Write(QStringLiteral("bad.poi"), "\r\n0\r\n4\r\nzzz\r\nabc\r\n14,2\r\nBad\r\n\r\n1\r\n");
    TPoi point;
    EXPECT_FALSE(point.LoadFromFile(Path(QStringLiteral("bad.poi"))));
    EXPECT_FALSE(point.IsValid());
    const QString rewritten = QString::fromUtf8(Read(QStringLiteral("bad.poi")));
    EXPECT_TRUE(rewritten.contains(CoordinateFormatWarning()));
    EXPECT_TRUE(rewritten.contains(QStringLiteral("abc"))) << "the values stay for the user to mend";
    // A second read replaces line 10 rather than adding another.
    point.LoadFromFile(Path(QStringLiteral("bad.poi")));
    // Reading the file again must not add a second warning.
    EXPECT_EQ(QString::fromUtf8(Read(QStringLiteral("bad.poi"))).count(CoordinateFormatWarning()), 1);

    // A file that is not UTF-8 is left as it is.
    const QByteArray undecodable = "\x81\r\n0\r\n4\r\n0000FF\r\nabc\r\n14\r\nX\r\n\r\n1\r\n";
    // The leading byte 0x81 is not valid UTF-8, and the loader leaves such a file byte for byte
    // unchanged.
    Write(QStringLiteral("old.poi"), undecodable);
    point.LoadFromFile(Path(QStringLiteral("old.poi")));
    EXPECT_EQ(Read(QStringLiteral("old.poi")), undecodable);

    // Twelve lines of a drawing: not read.
    Write(QStringLiteral("short.drw"), "1\r\nA\r\n\r\n50\r\n14\r\n1\r\nFF0000\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    // Twelve lines are refused. The thirteenth line, the width 3, makes the same drawing load.
    TMapDraw drawing;
    EXPECT_FALSE(drawing.LoadFromFile(Path(QStringLiteral("short.drw"))));
    Write(QStringLiteral("full.drw"), "1\r\nA\r\n\r\n50\r\n14\r\n1\r\nFF0000\r\n0\r\n0\r\n0\r\n0\r\n0\r\n3\r\n");
    ASSERT_TRUE(drawing.LoadFromFile(Path(QStringLiteral("full.drw"))));
    EXPECT_TRUE(drawing.IsValid());
    EXPECT_EQ(drawing.LineWidth, 3);
}

TEST_F(ObjectFiles, FileNamesAreNumberedAndStayInTheirFolder)
{
    const QString folder = Path(QStringLiteral("poi"));
    QStringList names;
    for (int i = 0; i < 3; ++i) {
        TPoi point({}, false, 4, QStringLiteral("0000FF"), QStringLiteral("N50"), QStringLiteral("E14"),
            QStringLiteral("Home"), {}, true);
        // NewObjectFileName appends _1, _2 and so on while a name is taken in the folder, so three
        // points named Home get three files.
        ASSERT_TRUE(point.SaveToFile(NewObjectFileName(folder, point.Nazev, QStringLiteral("poi"))));
        names << QFileInfo(point.NazevSouboru).fileName();
    }
    EXPECT_EQ(names, (QStringList { "Home.poi", "Home_1.poi", "Home_2.poi" }));

    // A name containing ../ still yields a path directly inside the folder, and an empty name
    // gives _.poi.
    const QString escaping = NewObjectFileName(folder, QStringLiteral("../../x"), QStringLiteral("poi"));
    EXPECT_EQ(QFileInfo(escaping).absolutePath(), QDir(folder).absolutePath());
    EXPECT_EQ(QFileInfo(NewObjectFileName(folder, QString(), QStringLiteral("poi"))).fileName(), "_.poi");
    // The name inside the file stays as typed.
    TPoi odd({}, false, 4, {}, QStringLiteral("N50"), QStringLiteral("E14"), QStringLiteral("../../x"), {}, true);
    ASSERT_TRUE(odd.SaveToFile(escaping));
    TPoi read;
    ASSERT_TRUE(read.LoadFromFile(escaping));
    EXPECT_EQ(read.Nazev, QStringLiteral("../../x"));
}

TEST(Azimuths, ScreenAngleAndBack)
{
    // Screen angle is azimuth minus 90, modulo 360: north is 270 and east is 0. Converting back,
    // 270 gives 360 rather than 0, and 315 gives 45.
    EXPECT_EQ(AzimuthToScreenAngle(0), 270);
    EXPECT_EQ(AzimuthToScreenAngle(90), 0);
    EXPECT_EQ(AzimuthToScreenAngle(45), 315);
    EXPECT_EQ(ScreenAngleToAzimuth(270), 360);
    EXPECT_EQ(ScreenAngleToAzimuth(315), 45);
}

} // namespace
