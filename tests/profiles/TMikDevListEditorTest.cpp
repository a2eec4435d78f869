/*
 * Tests the editor that holds an edited copy of the device profile list. Adds get the smallest
 * free device_N.mik name, and a removal asks through a callback but deletes its file only in
 * Apply. Edits keep the row's file name, and RowTexts gives the profile page's columns. Files live
 * in a temporary program folder from TestProgramFolder.
 */
#include "profiles/TMikDevListEditor.h"

#include "profiles/MikDevFiles.h"

#include <QFile>
#include <TestProgramFolder.h>
#include <gtest/gtest.h>

namespace {
TMikDev Values(const QString& name)
{
    // The file name given here is never kept: Add assigns a new one and Edit keeps the row's own.
    return TMikDev("ignored.mik", name, "127.0.0.1", "23", "admin", "pw", "wlan1", "", false);
}

// Confirmation callback that always agrees.
bool Yes(const QString&) { return true; }
}

TEST(TMikDevListEditor, TwoAddsGetTwoFileNames)
{
    TestProgramFolder folder;
    TMikDevListEditor editor({}, MikDevFolder());
    EXPECT_FALSE(editor.Changed());
    // Add returns the new row's index. The second row gets device_1.mik although nothing is
    // written to disk yet.
    EXPECT_EQ(editor.Add(Values("A")), 0);
    EXPECT_EQ(editor.Add(Values("B")), 1);
    EXPECT_TRUE(editor.Changed());
    EXPECT_EQ(editor.Rows()[0].FileName, "device_0.mik");
    EXPECT_EQ(editor.Rows()[1].FileName, "device_1.mik");
}

TEST(TMikDevListEditor, RemovingAsksAndApplyDeletesTheRemovedFile)
{
    TestProgramFolder folder;
    folder.writeFile("devices/device_0.mik", "A\n127.0.0.1\n23\nadmin\n\nwlan1\n\n0\n");
    folder.writeFile("devices/device_1.mik", "B\n127.0.0.2\n23\nadmin\n\nwlan1\n\n0\n");
    TMikDevListEditor editor(LoadMikDevFolder(MikDevFolder()), MikDevFolder());

    QString asked;
    // The question goes to the callback. Answering false leaves the rows and the Changed flag
    // untouched.
    EXPECT_FALSE(editor.Remove(0, [&](const QString& question) {
        asked = question;
        return false;
    }));
    EXPECT_EQ(asked, "Opravdu chceš smazat vybranou definici zařízení?");
    EXPECT_EQ(editor.Rows().size(), 2);
    EXPECT_FALSE(editor.Changed());

    EXPECT_TRUE(editor.Remove(0, Yes));
    // The removed profile's file is still there until Apply, so its name is not reused.
    EXPECT_EQ(editor.Rows()[editor.Add(Values("C"))].FileName, "device_2.mik");
    EXPECT_TRUE(QFile::exists(folder.filePath("devices/device_0.mik")));

    // Apply returns the remaining rows in order and deletes only the removed profile's file.
    const TMikDevList applied = editor.Apply();
    ASSERT_EQ(applied.size(), 2);
    EXPECT_EQ(applied[0].Name, "B");
    EXPECT_EQ(applied[1].Name, "C");
    EXPECT_FALSE(QFile::exists(folder.filePath("devices/device_0.mik")));
    EXPECT_TRUE(QFile::exists(folder.filePath("devices/device_1.mik")));
}

TEST(TMikDevListEditor, EditKeepsTheFileNameAndExtraLinesSurvive)
{
    TestProgramFolder folder;
    folder.writeFile("devices/device_5.mik", "A\n127.0.0.1\n23\nadmin\n\nwlan1\n\n0\nline 9\nline 10\nline 11\nline 12\n");
    TMikDevListEditor editor(LoadMikDevFolder(MikDevFolder()), MikDevFolder());
    editor.Edit(0, Values("A2"));
    // An index past the end is ignored and adds no row.
    editor.Edit(7, Values("out of range"));
    EXPECT_TRUE(editor.Changed());
    ASSERT_EQ(editor.Rows().size(), 1);
    EXPECT_EQ(editor.Rows()[0].FileName, "device_5.mik");
    EXPECT_EQ(editor.Rows()[0].Name, "A2");

    // Apply does not write the edited profiles, so the test saves each one itself.
    for (const TMikDev& profile : editor.Apply())
        ASSERT_TRUE(SaveMikDevFile(MikDevFolder(), profile));
    const std::optional<TMikDev> reread = MikDevFromText(
        "device_5.mik", QString::fromUtf8(folder.readFile("devices/device_5.mik")).remove(QChar(0xFEFF)));
    ASSERT_TRUE(reread);
    EXPECT_EQ(reread->Name, "A2");
    EXPECT_TRUE(folder.readFile("devices/device_5.mik").endsWith("\r\nline 9\r\nline 10\r\nline 11\r\nline 12\r\n"));
}

TEST(TMikDevListEditor, RowTextsOfTheProfilePage)
{
    const TMikDev profile("d.mik", "Věž", "127.0.0.1", "2323", "admin", "pw", "wlan1", "czech republic", true);
    // Host and port are joined with a colon, and the flag is shown as the words ano or ne.
    EXPECT_EQ(TMikDevListEditor::RowTexts(profile),
              QStringList({ "Věž", "127.0.0.1:2323", "wlan1", "czech republic", "ano" }));
    EXPECT_EQ(TMikDevListEditor::RowTexts(TMikDev()).last(), "ne");
}
