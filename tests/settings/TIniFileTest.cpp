/*
 * Tests the INI reader and writer: section and key lookups ignore case, values are kept exactly as
 * written, writes replace values in place, and files are read as UTF-8 or Windows-1250 and written
 * as UTF-8 that only the owner can read and write.
 */
#include "settings/TIniFile.h"

#include <QFile>
#include <TestProgramFolder.h>
#include <gtest/gtest.h>

TEST(TIniFile, ReadsSectionsKeysAndVerbatimValues)
{
    // This text covers: a key before any section, comment lines starting with ; or # (indented
    // too), and a line without '='. Those are all ignored. The blanks around "Mik " are dropped
    // but the value keeps its own. Only the first '=' splits a line. A repeated key keeps its
    // first value, a repeated section merges, and both LF and CRLF end lines.
    const TIniFile ini = TIniFile::FromText("orphan=before any section\r\n"
                                            "; a comment\r\n"
                                            "[Parametry]\r\n"
                                            "  # another comment\r\n"
                                            "gps=com9;4800;8;1;N - žádná;0;\r\n"
                                            "Mik =  Střecha, jih ; 2  \r\n"
                                            "url=http://x/?a=b\r\n"
                                            "mik=second value is ignored\r\n"
                                            "line without equals\r\n"
                                            "\r\n"
                                            "[scanlist]\n"
                                            "hide_delay=7\n"
                                            "[parametry]\r\n"
                                            "dbkind=1");
    EXPECT_EQ(ini.ReadString("parametry", "gps", ""), "com9;4800;8;1;N - žádná;0;");
    EXPECT_EQ(ini.ReadString("PARAMETRY", "mik", ""), "  Střecha, jih ; 2  ");
    EXPECT_EQ(ini.ReadString("parametry", "url", ""), "http://x/?a=b");
    EXPECT_EQ(ini.ReadInteger("scanlist", "hide_delay", 5), 7);
    EXPECT_EQ(ini.ReadInteger("parametry", "dbkind", 0), 1);
    EXPECT_FALSE(ini.HasKey("parametry", "orphan"));
    EXPECT_FALSE(ini.HasKey("parametry", "line without equals"));
    EXPECT_EQ(ini.ReadString("parametry", "missing", "default"), "default");
    EXPECT_EQ(ini.ReadString("nosection", "gps", "default"), "default");
}

TEST(TIniFile, NumbersAndBooleansFallBackToTheDefault)
{
    struct Case
    {
        const char* value;
        int integer;
        bool boolean;
    };
    // Blanks around a number are allowed, while empty text, words and decimals fall back to the
    // default. Only "0" reads as false, and unreadable values take the default true.
    const Case cases[] = {
        { "12", 12, true }, { " -3 ", -3, true }, { "0", 0, false }, { "abc", 99, true }, { "", 99, true },
        { "1.5", 99, true },
    };
    for (const Case& c : cases) {
        TIniFile ini;
        ini.WriteString("s", "k", c.value);
        EXPECT_EQ(ini.ReadInteger("s", "k", 99), c.integer) << c.value;
        EXPECT_EQ(ini.ReadBool("s", "k", true), c.boolean) << c.value;
    }
}

TEST(TIniFile, WritingReplacesInPlaceAndTheTextReadsBack)
{
    TIniFile ini = TIniFile::FromText("[a]\nx=1\ny=2\n[b]\nz=3\n");
    // The existing a/x entry is replaced in place and keeps its stored spelling; the value is
    // written with its blanks and separators unchanged.
    ini.WriteString("A", "X", " a;b,c ");
    ini.WriteBool("b", "flag", true);
    ini.WriteInteger("c", "n", -1);
    // A new key goes at the end of its section and a new section at the end of the text, with a
    // blank line before each following section and LF line ends.
    EXPECT_EQ(ini.Text(), "[a]\nx= a;b,c \ny=2\n\n[b]\nz=3\nflag=1\n\n[c]\nn=-1\n");
    EXPECT_EQ(TIniFile::FromText(ini.Text()).Text(), ini.Text());
}

TEST(TIniFile, FileIsReadAsWindows1250WhenNotUtf8AndWrittenAsUtf8OwnerOnly)
{
    TestProgramFolder folder;
    // These bytes are not valid UTF-8, so the file is decoded as Windows-1250, which gives
    // "čeština".
    folder.writeFile("cp.ini", QByteArray("[program]\r\njazyk=\xE8" "e\x9Atina\r\n"));
    TIniFile ini = TIniFile::FromFile(folder.filePath("cp.ini"));
    EXPECT_EQ(ini.ReadString("program", "jazyk", ""), "čeština");

    ASSERT_TRUE(ini.SaveToFile(folder.filePath("cp.ini")));
    // Saving rewrites the file in UTF-8 with LF line ends.
    EXPECT_EQ(folder.readFile("cp.ini"), QString("[program]\njazyk=čeština\n").toUtf8());
    // The user bits only mirror the bits for the owner, group and others, so they are masked off
    // before comparing.
    const auto access = QFile::permissions(folder.filePath("cp.ini")) & ~(QFile::ReadUser | QFile::WriteUser);
    EXPECT_EQ(access, QFile::ReadOwner | QFile::WriteOwner);
    // A missing file gives an empty INI instead of failing.
    EXPECT_EQ(TIniFile::FromFile(folder.filePath("missing.ini")).Text(), "");
}
