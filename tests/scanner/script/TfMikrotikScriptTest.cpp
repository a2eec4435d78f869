// The script workbench, offscreen.
#include "TestProgramFolder.h"
#include "scanner/script/widgets/TfMikrotikScript.h"

#include <Qsci/qsciscintilla.h>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The script clears ResultSL before wrapping each input line in markers, so testing it again
// replaces the output instead of adding to it.
const char* const kEchoScript =
    "var I: Integer;\r\nbegin\r\n  ResultSL.Clear;\r\n  for I := 0 to InputSL.Count - 1 do\r\n"
    "    ResultSL.Add('[#]#' + InputSL[I] + '#');\r\nend.";

// Finds the editor by object name, so these tests depend on the dialog keeping those widget names.
QString Output(const TfMikrotikScript& dialog, const char* name)
{
    return dialog.findChild<QsciScintilla*>(name)->text();
}

class TfMikrotikScriptTest : public ::testing::Test
{
protected:
    // The scan script and its sample data start with a UTF-8 byte-order mark, and the snooper data
    // has none; no snooper script file exists, so that page opens empty.
    void SetUp() override
    {
        folder.writeFile("scripts/scan.pas", QByteArray("\xEF\xBB\xBF") + kEchoScript);
        folder.writeFile("scripts/scan_data_test.txt", "\xEF\xBB\xBF" "a\r\nb\r\n");
        folder.writeFile("scripts/snooper_data_test.txt", "s\r\n");
    }

    TestProgramFolder folder;
};

TEST_F(TfMikrotikScriptTest, OpensWithTheFilesAndTestsBothPagesAtOnce)
{
    TfMikrotikScript dialog(folder.path());
    EXPECT_EQ(dialog.windowTitle(), "Skripty pro parsování dat");
    // The returned script text no longer has the byte-order mark the file starts with.
    EXPECT_EQ(dialog.ScanScript(), kEchoScript);
    EXPECT_EQ(dialog.SnooperScript(), "") << "a missing script file opens empty";
    QTRY_COMPARE_WITH_TIMEOUT(Output(dialog, "edtScanOutput"), QString("[#]#a#\r\n[#]#b#"), 2500);
    // An output pane shows the last error, a blank line and then the compiler messages, which are
    // empty in this case.
    EXPECT_EQ(Output(dialog, "edtSnooperOutput"), "Není zadán skript pro zpracování dat!\r\n\r\n");
}

TEST_F(TfMikrotikScriptTest, ScriptsHandedInReplaceTheFilesAndAreTestedAtOnce)
{
    TfMikrotikScript dialog(folder.path());
    dialog.SetSnooperScript("begin\r\n  ResultSL.Add('x')\r\n  ResultSL.Add('y');\r\nend.");
    // A handed-in script replaces the file's text and is tested at once, without waiting for a
    // quiet period; the compile error appears in the pane's error, blank line, messages layout.
    QTRY_COMPARE_WITH_TIMEOUT(Output(dialog, "edtSnooperOutput"),
                              QString("Při kompilaci skriptu došlo k chybě!\r\n\r\n"
                                      "[Chyba] (3:3): Očekáváno \";\", nalezeno \"ResultSL\"\r\n"),
                              2500);
}

TEST_F(TfMikrotikScriptTest, AnEditIsTestedAfterThreeQuietSeconds)
{
    TfMikrotikScript dialog(folder.path());
    QTRY_COMPARE_WITH_TIMEOUT(Output(dialog, "edtScanOutput"), QString("[#]#a#\r\n[#]#b#"), 2500);
    dialog.findChild<QsciScintilla*>("edtScanData")->setText("c");
    // After two seconds the three-second quiet period is still running, so the output must still
    // come from the old data.
    QTest::qWait(2000);
    EXPECT_EQ(Output(dialog, "edtScanOutput"), "[#]#a#\r\n[#]#b#") << "still inside the quiet period";
    // The extra three-second wait covers the rest of the quiet period plus the timer that checks
    // it.
    QTRY_COMPARE_WITH_TIMEOUT(Output(dialog, "edtScanOutput"), QString("[#]#c#"), 3000);
}

TEST_F(TfMikrotikScriptTest, SaveWritesTheSampleDataAndAccepts)
{
    TfMikrotikScript dialog(folder.path());
    dialog.findChild<QsciScintilla*>("edtSnooperData")->setText("new\nsample");
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    dialog.findChild<QPushButton*>("btnSave")->click();
    EXPECT_EQ(accepted.count(), 1);
    // Saving writes the sample data with a byte-order mark and turns the LF into CRLF.
    EXPECT_EQ(folder.readFile("scripts/snooper_data_test.txt"), "\xEF\xBB\xBFnew\r\nsample");
    EXPECT_EQ(folder.readFile("scripts/scan.pas"), QByteArray("\xEF\xBB\xBF") + kEchoScript) << "scripts are the caller's";
}

TEST_F(TfMikrotikScriptTest, CancelWritesNothing)
{
    TfMikrotikScript dialog(folder.path());
    dialog.findChild<QsciScintilla*>("edtScanData")->setText("changed");
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    dialog.findChild<QPushButton*>("btnCancel")->click();
    EXPECT_EQ(rejected.count(), 1);
    // The data file keeps its exact bytes, byte-order mark included, even though the editor was
    // changed before Cancel.
    EXPECT_EQ(folder.readFile("scripts/scan_data_test.txt"), "\xEF\xBB\xBF" "a\r\nb\r\n");
}

} // namespace
