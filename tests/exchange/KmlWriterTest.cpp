/*
 * Tests the KML export pieces. XmlText escapes texts and drops characters XML forbids. KmlLevel
 * turns signal levels into label texts and style buckets. KmlColor reorders colours, and
 * TKmlStyleSettings parses the settings string. KmlCoordinates signs coordinates by hemisphere. A
 * whole TKmlWriter document is then checked with xmllint and read back element by element.
 */
#include "ExportReaders.h"
#include "TestProgramFolder.h"
#include "exchange/TKmlWriter.h"
#include "settings/KmlColourItems.h"

#include <QFile>
#include <gtest/gtest.h>

// The KML pieces: escaping, level styles, colours, coordinates, and a
// document that xmllint accepts whatever its texts hold.
TEST(KmlWriter, TextsAreEscapedAndCharactersXmlForbidsLeftOut)
{
    // The five special characters become entities and the control characters 0x01 and 0x1f are
    // dropped, while tab and non-ASCII letters are kept.
    EXPECT_EQ(XmlText(QString::fromUtf8("a&b<c>\"d'é\x01\x1f\tž")), QString::fromUtf8("a&amp;b&lt;c&gt;&quot;d&apos;é\tž"));
    const QChar lone[] = { QChar(0xD800), u'x' };
    EXPECT_EQ(XmlText(QString(lone, 2)), QString::fromUtf8("\xEF\xBF\xBDx")) << "a broken surrogate is replaced";
}

TEST(KmlWriter, LevelsPickTheirStylesAndColoursTurnIntoKmlOrder)
{
    const struct
    {
        QVariant level;
        const char* text;
        int style;
    } cases[] = {
        { -67, "-67", 60 }, { -5, "-5", 0 }, { -9, "-9", 0 }, { -100, "-100", 100 }, { -123, "-123", 100 },
        { -10, "-10", 10 }, { QVariant(), "-1", 100 },
    };
    for (const auto& c : cases) {
        const TKmlLevel level = KmlLevel(c.level);
        EXPECT_EQ(level.Text, c.text);
        EXPECT_EQ(level.Style, c.style) << c.text;
    }
    EXPECT_EQ(KmlColor("ff1f02ff"), "ff021fff") << "opaque red as alpha, blue, green, red";
    // A string that cannot be reordered is returned unchanged.
    EXPECT_EQ(KmlColor("bad"), "bad");
    // A colour chosen in the settings dialog is the colour the KML shows.
    EXPECT_EQ(KmlColor(KmlItemFromColour(QColor(0, 0, 255))), "ffff0000");
    // The setting is a semicolon list. Empty items keep their defaults, and the twelfth item is
    // the icon scale.
    const TKmlStyleSettings styles = TKmlStyleSettings::FromSetting("00ff00ff;;;;;;;;;;;0.5");
    EXPECT_EQ(styles.Colors[0], "00ff00ff");
    EXPECT_EQ(styles.Colors[1], "d300e6ff") << "a missing item keeps its default";
    EXPECT_EQ(styles.IconScale, "0.5");
    EXPECT_EQ(styles.LabelScaleHigh, "1.0");

    EXPECT_EQ(KmlCoordinates(14.5, u'E', 50.25, u'N'), "14.500000,50.250000,0");
    EXPECT_EQ(KmlCoordinates(3.7, u'W', 33.9, u'S'), "-3.700000,-33.900000,0");
    // With no hemisphere letter, the coordinates come out negative, as they do for W and S.
    EXPECT_EQ(KmlCoordinates(3.7, QChar(), 33.9, QChar()), "-3.700000,-33.900000,0") << "no letter: negative";
}

TEST(KmlWriter, ADocumentWithHostileTextsIsWellFormed)
{
    TestProgramFolder home;
    const QString path = home.filePath("export.kml");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        TKmlWriter kml(file, TKmlStyleSettings::FromSetting(QString()));
        kml.Begin(QString::fromUtf8("Export <&> \"výsledku\""));
        kml.Placemark({ "-67 dBm", QString::fromUtf8("1.5.2024 - Bar & <Grill> \x02 [?°] 10:00:00 00:0C"), "map_60",
            14.5, u'E', 50.25, u'N' });
        kml.Placemark({ "-1 dBm", "o'hara", "map_100", 3.7, u'W', 40, u'N' });
        kml.End();
    }
    EXPECT_EQ(XmllintErrors(path), QString());
    EXPECT_EQ(KmlElementTexts(path, "coordinates"), QStringList({ "14.500000,50.250000,0", "-3.700000,40.000000,0" }));
    // The first 22 styleUrl entries belong to the 11 style maps, two each; the placemarks' own
    // follow.
    EXPECT_EQ(KmlElementTexts(path, "styleUrl").mid(22), QStringList({ "#map_60", "#map_100" }));
    // Eleven style maps of two pairs each, with no text of their own.
    QStringList pairKeys;
    for (int style = 0; style < 11; ++style)
        pairKeys << "normal" << "highlight";
    EXPECT_EQ(KmlElementTexts(path, "key"), pairKeys);
    EXPECT_EQ(KmlElementTexts(path, "StyleMap"), QStringList());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<kml xmlns=\"http://www.opengis.net/kml/2.2\""));
    // There is one normal icon style for each of the 11 level styles.
    EXPECT_EQ(bytes.count("<Style id=\"icon_normal_"), 11);
    EXPECT_TRUE(bytes.contains("<Style id=\"icon_high_0\">\r\n<IconStyle>\r\n<color>ff000000</color>\r\n<scale>1.0</scale>"));
    EXPECT_TRUE(bytes.endsWith("</Document>\r\n</kml>\r\n"));
}
