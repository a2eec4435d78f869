/*
 * Checks the UTF-8 file helpers: reading strips a leading byte order mark, keeps line endings as
 * stored, and gives an empty string for a missing file. Writing prepends the mark and returns
 * false when the target cannot be opened.
 */
#include "core/TextFiles.h"

#include <QDir>
#include <QFile>
#include <TestProgramFolder.h>
#include <gtest/gtest.h>

TEST(TextFiles, ReadDropsTheBomAndAMissingFileIsEmpty)
{
    TestProgramFolder folder;
    EXPECT_EQ(ReadUtf8TextFile(folder.filePath("missing.txt")), "");
    // EF BB BF is the UTF-8 byte order mark; the CRLF after it must survive reading.
    folder.writeFile("a.txt", "\xEF\xBB\xBF" "žluť\r\n");
    EXPECT_EQ(ReadUtf8TextFile(folder.filePath("a.txt")), "žluť\r\n");
    folder.writeFile("b.txt", "bez BOM");
    EXPECT_EQ(ReadUtf8TextFile(folder.filePath("b.txt")), "bez BOM");
}

TEST(TextFiles, WriteAddsTheBomAndReportsFailure)
{
    TestProgramFolder folder;
    ASSERT_TRUE(WriteUtf8TextFile(folder.filePath("a.txt"), "žluť"));
    EXPECT_EQ(folder.readFile("a.txt"), "\xEF\xBB\xBF" "žluť");
    EXPECT_FALSE(WriteUtf8TextFile(folder.filePath("no/such/folder/a.txt"), "x"));
    QDir(folder.path()).mkdir("dir.txt");
    // A folder bearing the file's name cannot be opened for writing, so this fails too.
    EXPECT_FALSE(WriteUtf8TextFile(folder.filePath("dir.txt"), "x"));
}
