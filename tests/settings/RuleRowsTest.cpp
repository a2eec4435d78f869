/*
 * Tests reading rule text into editable rows and writing rows back, including StoredSoundPath,
 * which keeps a sound relative when it is in the program folder and absolute when it is elsewhere.
 */
#include "TestProgramFolder.h"
#include "settings/RuleRows.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(RuleRows, ReadPadsShortRulesAndReadsEmptyFlagsAsOn)
{
    // The blanks around each rule are trimmed, a blank description reads as empty, and the second
    // rule stops after its description, so its missing sound flags read as on.
    const TRozsahNodeList rows = ReadRuleRows(QStringLiteral(" FF0000|5500,|x||1|0|; 00FF00|5600-5700,| ;zzzzzz "));
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0], (TRozsahNodeData { QColor(255, 0, 0), QStringLiteral("5500,"), QStringLiteral("x"), QString(),
                           true, false }));
    EXPECT_EQ(rows[1], (TRozsahNodeData { QColor(0, 255, 0), QStringLiteral("5600-5700,"), QString(), QString(),
                           true, true }));
    // An unreadable colour reads as red.
    EXPECT_EQ(rows[2].Barva, QColor(Qt::red));
    EXPECT_TRUE(ReadRuleRows(QStringLiteral("  ")).isEmpty());
}

TEST(RuleRows, WriteKeepsExistingSoundsRelativeInsideAndAbsoluteOutsideTheProgramFolder)
{
    TestProgramFolder folder;
    folder.writeFile(QStringLiteral("zvuky/radar.wav"), QByteArray("RIFF"));
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("alarm.wav"));
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    // A sound inside the program folder is stored relative to it, one elsewhere keeps its absolute
    // path, and a file that does not exist gives empty text.
    EXPECT_EQ(StoredSoundPath(folder.filePath(QStringLiteral("zvuky/radar.wav"))), QStringLiteral("zvuky/radar.wav"));
    EXPECT_EQ(StoredSoundPath(outside), outside);
    EXPECT_EQ(StoredSoundPath(folder.filePath(QStringLiteral("missing.wav"))), QString());

    const TRozsahNodeList rows {
        { QColor(255, 0, 0), QStringLiteral("5500,"), QStringLiteral("radar"), QStringLiteral("zvuky/radar.wav"), true,
            false },
        { QColor(0, 0, 255), QStringLiteral("5600-5700,"), QStringLiteral("x"), outside, false, true },
        { QColor(0, 255, 0), QStringLiteral("5800,"), QString(), QStringLiteral("gone.wav"), true, true },
    };
    // The missing "gone.wav" is written as an empty sound, colours come out as uppercase hex, and
    // every rule, the last one included, ends with a semicolon.
    const QString text = WriteRuleRows(rows);
    EXPECT_EQ(text,
        QStringLiteral("FF0000|5500,|radar|zvuky/radar.wav|1|0|;0000FF|5600-5700,|x|%1|0|1|;00FF00|5800,|||1|1|;")
            .arg(outside));
    TRozsahNodeList back = ReadRuleRows(text);
    ASSERT_EQ(back.size(), 3);
    // The absolute path of a sound outside the folder reads back unchanged.
    EXPECT_EQ(back[1].Zvuk, outside);
}
