// Script and sample files in the folder "scripts".
#include "TestProgramFolder.h"
#include "profiles/ScriptFiles.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A missing script file reads as an empty string, not as an error.
TEST(ScriptFiles, AMissingFileReadsAsEmpty)
{
    TestProgramFolder folder;
    EXPECT_EQ(ReadScriptsFile(folder.path(), kScanScriptFile), "");
}

TEST(ScriptFiles, ReadingDropsTheByteOrderMarkAndTakesOldWindows1250Files)
{
    TestProgramFolder folder;
    // The byte order mark is dropped, and CRLF line ends are kept.
    folder.writeFile("scripts/scan.pas", "\xEF\xBB\xBF" "begin\r\n  // čeština\r\nend.");
    EXPECT_EQ(ReadScriptsFile(folder.path(), kScanScriptFile), "begin\r\n  // čeština\r\nend.");
    // A file that is not valid UTF-8 is read as Windows-1250 and gives the same text.
    folder.writeFile("scripts/snooper.pas", "// \xE8" "e\x9Atina");
    EXPECT_EQ(ReadScriptsFile(folder.path(), kSnooperScriptFile), "// čeština");
}

TEST(ScriptFiles, AScriptIsWrittenOnlyIntoAnExistingFile)
{
    TestProgramFolder folder;
    // Writing fails, and creates no file, when the script file does not exist yet.
    EXPECT_FALSE(WriteScriptFile(folder.path(), kScanScriptFile, "begin end."));
    EXPECT_FALSE(QFile::exists(folder.filePath("scripts/scan.pas")));

    folder.writeFile("scripts/scan.pas", "old");
    // The script is trimmed at both ends, its line ends become CRLF, and a byte order mark is
    // added.
    EXPECT_TRUE(WriteScriptFile(folder.path(), kScanScriptFile, "\n  begin\n  ResultSL.Clear;\nend.  \n\n"));
    EXPECT_EQ(folder.readFile("scripts/scan.pas"), "\xEF\xBB\xBF" "begin\r\n  ResultSL.Clear;\r\nend.");
}

TEST(ScriptFiles, SampleDataAreWrittenAsTheyAreAndCreatedWhenMissing)
{
    TestProgramFolder folder;
    // Sample data keep their leading blanks and only get CRLF line ends and a byte order mark. The
    // missing file is created.
    EXPECT_TRUE(WriteSampleFile(folder.path(), kSnooperSampleFile, "  line 1\nline 2\r\n"));
    EXPECT_EQ(folder.readFile("scripts/snooper_data_test.txt"), "\xEF\xBB\xBF  line 1\r\nline 2\r\n");
}

} // namespace
