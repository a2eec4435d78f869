/*
 * Builds a devices/ tree and tests FindFilesText and ClearFolder on it. The tree holds matching
 * files in mixed case, a hidden file and a non-matching file. It also has nested and hidden
 * subfolders, a folder whose name matches the mask, and a symbolic link to a second temporary
 * folder.
 */
#include "core/FolderFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Parent folders are made first, so nested paths such as sub1/deeper/x.mik can be written.
void Touch(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// devices/ with profiles, a hidden file, a non-matching file, subfolders
// (one hidden) and a link to a folder outside.
class FolderFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(outside.isValid());
        for (const char* name : { "b.mik", "a.mik", "C.MIK", ".hidden.mik", "notes.txt", "sub2/z.mik",
                 "sub1/y.mik", "sub1/deeper/x.mik", ".git/w.mik", "folder.mik/v.mik" })
            Touch(Path(name));
        Touch(outside.filePath("keep.mik"));
        // The link leads outside root. The clear tests check that keep.mik survives there, so
        // removing the link must not delete what it points to.
        ASSERT_TRUE(QFile::link(outside.path(), Path("link")));
    }
    QString Path(const QString& relative) const { return root.filePath("devices/" + relative); }

    QTemporaryDir root;
    QTemporaryDir outside;
};

} // namespace

TEST_F(FolderFiles, FindListsMatchingFilesOfTheFolder)
{
    // Matching ignores case (C.MIK matches *.mik) and skips hidden files. Names are sorted without
    // regard to case and joined with CRLF. A trailing slash is accepted, and no match or a missing
    // folder gives "".
    const QString expected = QStringList { Path("a.mik"), Path("b.mik"), Path("C.MIK") }.join("\r\n");
    EXPECT_EQ(FindFilesText(root.filePath("devices"), false, "*.mik"), expected);
    EXPECT_EQ(FindFilesText(root.filePath("devices") + "/", false, "*.txt"), Path("notes.txt"));
    EXPECT_EQ(FindFilesText(root.filePath("devices"), false, "*.xyz"), "");
    EXPECT_EQ(FindFilesText(root.filePath("missing"), true, "*.mik"), "");
}

TEST_F(FolderFiles, FindRecursesAfterTheFilesFoundSoFar)
{
    // Recursion lists a folder's own files first, then each subfolder in name order, depth first
    // (sub1/y before sub1/deeper/x). Hidden .git is skipped, folder.mik is entered rather than
    // listed, and the link is not followed.
    const QStringList expected { Path("a.mik"), Path("b.mik"), Path("C.MIK"), Path("folder.mik/v.mik"),
        Path("sub1/y.mik"), Path("sub1/deeper/x.mik"), Path("sub2/z.mik") };
    EXPECT_EQ(FindFilesText(root.filePath("devices"), true, "*.mik").split("\r\n"), expected);
}

TEST_F(FolderFiles, ClearKeepsTheFolderAndFollowsNoLink)
{
    // Without removal, every entry including hidden ones goes, but the folder itself stays.
    EXPECT_TRUE(ClearFolder(root.filePath("devices"), false));
    EXPECT_TRUE(QDir(root.filePath("devices")).exists());
    EXPECT_TRUE(QDir(root.filePath("devices"))
                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                    .isEmpty());
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.mik")));
}

TEST_F(FolderFiles, ClearCanRemoveTheFolder)
{
    EXPECT_TRUE(ClearFolder(root.filePath("devices"), true));
    EXPECT_FALSE(QDir(root.filePath("devices")).exists());
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.mik")));
}

TEST_F(FolderFiles, ClearOfAnEmptyPathTouchesNothing)
{
    // The current folder is set to devices/, so an empty path taken as "." would empty it.
    // Instead, ClearFolder must return false and a.mik must remain.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(root.filePath("devices")));
    EXPECT_FALSE(ClearFolder("", false));
    EXPECT_FALSE(ClearFolder("", true));
    QDir::setCurrent(previous);
    EXPECT_TRUE(QFile::exists(Path("a.mik")));
    EXPECT_FALSE(ClearFolder(root.filePath("missing"), false));
}
