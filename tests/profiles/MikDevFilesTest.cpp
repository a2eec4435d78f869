/*
 * Tests the device profile files: a profile comes from the first eight lines of a .mik text, and
 * further lines survive a rewrite. Two named lines among them carry the console link kind and the
 * key file. Parsing and composing are checked on plain strings. Loading, saving, free file names
 * and name lookup run against a temporary program folder from TestProgramFolder, whose devices
 * folder is what MikDevFolder returns.
 */
#include "profiles/MikDevFiles.h"

#include "core/ErrorLog.h"

#include <QDir>
#include <QFile>
#include <TestProgramFolder.h>
#include <gtest/gtest.h>

namespace {
// UTF-8 byte order mark, expected in front of saved files and skipped when a folder is read.
const QByteArray kBom("\xEF\xBB\xBF");
}

TEST(MikDevFiles, TextGivesAProfileFromItsFirstEightLines)
{
    const std::optional<TMikDev> profile
        = MikDevFromText("device_3.mik", "Věž\r\nradio.local\r\n2323\r\n admin \r\np;w,d\r\nwlan2\r\n\r\n1\r\nextra\r\n");
    ASSERT_TRUE(profile);
    EXPECT_EQ(*profile,
              TMikDev("device_3.mik", "Věž", "radio.local", "2323", " admin ", "p;w,d", "wlan2", "", true));

    const struct
    {
        const char* flagLine;
        bool check;
    } flags[] = { { "1", true }, { "0", false }, { "ano", false }, { "", false } };
    for (const auto& f : flags)
        EXPECT_EQ(MikDevFromText("x.mik", QString("a\nb\nc\nd\ne\nf\ng\n") + f.flagLine)->CheckBandFreq, f.check);

    // Seven lines are not a profile, and neither is empty text.
    EXPECT_FALSE(MikDevFromText("x.mik", "a\r\nb\r\nc\r\nd\r\ne\r\nf\r\ng\r\n"));
    EXPECT_FALSE(MikDevFromText("x.mik", ""));
}

TEST(MikDevFiles, ComposedTextHasElevenLinesAndKeepsExtraLines)
{
    const TMikDev profile("d.mik", "A", "127.0.0.1", "23", "admin", "", "wlan1", "czech republic", false);
    // Composed text always has at least eleven CRLF-ended lines, with the flag written as 0 or 1.
    // Without existing text, lines nine to eleven are empty.
    EXPECT_EQ(MikDevToText(profile, ""), "A\r\n127.0.0.1\r\n23\r\nadmin\r\n\r\nwlan1\r\nczech republic\r\n0\r\n\r\n\r\n\r\n");

    const QString existing = "old\nold\nold\nold\nold\nold\nold\n1\nline 9\n\nline 11\nline 12";
    // The first eight lines are replaced, and the existing ninth and later lines are copied
    // through, a twelfth one included.
    EXPECT_EQ(MikDevToText(profile, existing),
              "A\r\n127.0.0.1\r\n23\r\nadmin\r\n\r\nwlan1\r\nczech republic\r\n0\r\nline 9\r\n\r\nline 11\r\nline 12\r\n");
}

// Named lines after the eight values carry the SSH link: files written before
// them read as Telnet, a Telnet profile's file gets none, and every other
// extra line stays where it is (an older program keeps them all the same way).
TEST(MikDevFiles, SshLinkLivesInNamedExtraLines)
{
    const QString eight = "A\r\n127.0.0.1\r\n22\r\nadmin\r\n\r\nwlan1\r\n\r\n0\r\n";
    // With no named lines, whether or not blank extras follow, the link reads as Telnet.
    EXPECT_EQ(MikDevFromText("d.mik", eight)->LinkKind, TConsoleLinkKind::Telnet);
    EXPECT_EQ(MikDevFromText("d.mik", eight + "\r\n\r\n\r\n")->LinkKind, TConsoleLinkKind::Telnet);

    TMikDev ssh = *MikDevFromText("d.mik", eight);
    ssh.LinkKind = TConsoleLinkKind::Ssh;
    ssh.KeyFile = "/home/inspector/keys/radio";
    // The named link and key lines are appended after the extra lines already there.
    const QString written = MikDevToText(ssh, eight + "my note\r\n\r\n\r\n");
    EXPECT_EQ(written, eight + "my note\r\n\r\n\r\nlink=ssh\r\nssh-key=/home/inspector/keys/radio\r\n");
    // Reading the written text gives back the same profile, key file included.
    EXPECT_EQ(*MikDevFromText("d.mik", written), ssh);

    // Back to Telnet with the password: changed where they stand.
    TMikDev telnet = ssh;
    telnet.LinkKind = TConsoleLinkKind::Telnet;
    telnet.KeyFile.clear();
    const QString rewritten = MikDevToText(telnet, written);
    // Named lines already present are rewritten in place: Telnet writes link=telnet and an empty
    // key.
    EXPECT_EQ(rewritten, eight + "my note\r\n\r\n\r\nlink=telnet\r\nssh-key=\r\n");
    EXPECT_EQ(*MikDevFromText("d.mik", rewritten), telnet);
    const TMikDev plain("d.mik", "A", "127.0.0.1", "22", "admin", "", "wlan1", "", false);
    // A Telnet profile with no existing text gets just three blank extra lines and no named lines.
    EXPECT_EQ(MikDevToText(plain, QString()), eight + "\r\n\r\n\r\n");
}

TEST(MikDevFiles, FolderIsCreatedAndReadInNameOrderSkippingShortFiles)
{
    TestProgramFolder folder;
    const QString devices = MikDevFolder();
    EXPECT_EQ(devices, folder.filePath("devices/"));
    // Loading a folder that does not exist gives no profiles and creates the folder.
    EXPECT_TRUE(LoadMikDevFolder(devices).isEmpty());
    EXPECT_TRUE(QDir(devices).exists());

    folder.writeFile("devices/b.mik", "B\n127.0.0.2\n23\nadmin\n\nwlan1\n\n0\n");
    // A byte order mark and an upper-case extension are both accepted.
    folder.writeFile("devices/A.MIK", kBom + "A\r\n127.0.0.1\r\n23\r\nadmin\r\nx\r\nwlan1\r\n\r\n1\r\n");
    // A file with too few lines is skipped, and its name is written to error_data.log.
    folder.writeFile("devices/short.mik", "S\r\n127.0.0.3\r\n");
    folder.writeFile("devices/notes.txt", "a\nb\nc\nd\ne\nf\ng\nh\n");
    // Only files ending in .mik count. A folder with that ending is skipped.
    QDir(devices).mkdir("folder.mik");

    const TMikDevList profiles = LoadMikDevFolder(devices);
    ASSERT_EQ(profiles.size(), 2);
    // Profiles come back in name order with case ignored, so A.MIK comes before b.mik.
    EXPECT_EQ(profiles[0].FileName, "A.MIK");
    EXPECT_EQ(profiles[0].Name, "A");
    EXPECT_EQ(profiles[1].FileName, "b.mik");
    EXPECT_TRUE(QString::fromLocal8Bit(folder.readFile("error_data.log")).contains("short.mik"));
}

TEST(MikDevFiles, SavingWritesBomCrLfOwnerOnlyAndKeepsExtraLines)
{
    TestProgramFolder folder;
    const QString devices = MikDevFolder();
    QDir().mkpath(devices);
    folder.writeFile("devices/device_0.mik", "A\nh\n23\nadmin\npw\nwlan1\n\n0\nmy note\n\n\nmore\n");
    // Others are given read access first, so the test can see that saving takes it away.
    QFile::setPermissions(folder.filePath("devices/device_0.mik"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    TMikDev profile("device_0.mik", "A", "127.0.0.1", "23", "admin", "new", "wlan1", "", true);
    // Saving overwrites the first eight lines and keeps the file's later lines in CRLF form.
    ASSERT_TRUE(SaveMikDevFile(devices, profile));
    EXPECT_EQ(folder.readFile("devices/device_0.mik"),
              kBom + "A\r\n127.0.0.1\r\n23\r\nadmin\r\nnew\r\nwlan1\r\n\r\n1\r\nmy note\r\n\r\n\r\nmore\r\n");
    // Qt's User flags describe the current user, who owns this file, so they are masked out. Only
    // owner read and write may remain.
    const auto access = QFile::permissions(folder.filePath("devices/device_0.mik"))
        & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    EXPECT_EQ(access, QFile::ReadOwner | QFile::WriteOwner);

    profile.FileName.clear();
    // A profile without a file name is not saved.
    EXPECT_FALSE(SaveMikDevFile(devices, profile));
}

TEST(MikDevFiles, NewFileNameIsTheSmallestFreeOne)
{
    TestProgramFolder folder;
    const QString devices = MikDevFolder();
    // In an empty folder the first name is device_0.mik.
    EXPECT_EQ(NewMikDevFileName(devices, {}), "device_0.mik");
    folder.writeFile("devices/device_0.mik", "");
    folder.writeFile("devices/device_2.mik", "");
    TMikDevList profiles { TMikDev(), TMikDev() };
    profiles[0].FileName = "device_1.mik";
    profiles[1].FileName = "device_3.mik";
    // Names used by files on disk (0 and 2) and by profiles in the list (1 and 3) are all skipped,
    // leaving 4 as the smallest free number.
    EXPECT_EQ(NewMikDevFileName(devices, profiles), "device_4.mik");
    profiles.removeLast();
    // Once the profile holding device_3.mik is dropped, that name is free again.
    EXPECT_EQ(NewMikDevFileName(devices, profiles), "device_3.mik");
}

TEST(MikDevFiles, TheFirstProfileOfANameIsTheOneUsed)
{
    TMikDevList profiles { TMikDev("a.mik", "Věž", "127.0.0.1", "23", "admin", "", "wlan1", "", false),
                           TMikDev("b.mik", "Věž", "127.0.0.2", "23", "admin", "", "wlan1", "", false),
                           TMikDev("c.mik", "Jiný", "127.0.0.3", "23", "admin", "", "wlan1", "", false) };
    // The first profile with the name wins. The comparison is case-sensitive, and an empty name
    // matches nothing.
    EXPECT_EQ(IndexOfMikDevName(profiles, "Věž"), 0);
    EXPECT_EQ(IndexOfMikDevName(profiles, "Jiný"), 2);
    EXPECT_EQ(IndexOfMikDevName(profiles, "věž"), -1);
    EXPECT_EQ(IndexOfMikDevName(profiles, ""), -1);
}
