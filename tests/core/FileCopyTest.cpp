/*
 * Tests CopyFileWithProgress. The copy goes through a "<target>.part" file that never outlives the
 * call. A progress callback receives the bytes copied and the total, and cancels the copy by
 * returning false. The Failed result carries an error text. Write and Read work inside a temporary
 * folder, and Read gives "<missing>" for an absent file so that comparisons fail visibly.
 */
#include "core/FileCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class FileCopyTest : public ::testing::Test
{
protected:
    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(FDir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    QByteArray Read(const QString& name)
    {
        QFile file(FDir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir FDir;
};

TEST_F(FileCopyTest, CopiesInBlocksReportingProgressAndReplacesTheTarget)
{
    // Three MiB plus 17 bytes produce four progress reports, as 1 MiB blocks would: three full
    // blocks and then the 17-byte rest. The last report equals the total.
    const QByteArray bytes(3 * 1024 * 1024 + 17, 'x');
    const QString source = Write("zdroj.fdb", bytes);
    Write("cil.fdb", "old");
    QList<qint64> reported;
    const TCopyResult result
        = CopyFileWithProgress(source, FDir.filePath("cil.fdb"), [&](qint64 copied, qint64 total) {
              EXPECT_EQ(total, bytes.size());
              reported << copied;
              return true;
          });
    EXPECT_EQ(result, TCopyResult::Copied);
    EXPECT_EQ(Read("cil.fdb"), bytes);
    EXPECT_EQ(reported.size(), 4);
    EXPECT_EQ(reported.last(), bytes.size());
    EXPECT_FALSE(QFile::exists(FDir.filePath("cil.fdb.part")));
}

TEST_F(FileCopyTest, ACancelledCopyKeepsTheOldTargetAndLeavesNoPart)
{
    const QString source = Write("zdroj.fdb", QByteArray(2 * 1024 * 1024, 'y'));
    Write("cil.fdb", "old");
    // Cancelling at the first report leaves the old target untouched and removes the part file.
    EXPECT_EQ(CopyFileWithProgress(source, FDir.filePath("cil.fdb"), [](qint64, qint64) { return false; }),
        TCopyResult::Cancelled);
    EXPECT_EQ(Read("cil.fdb"), "old");
    EXPECT_FALSE(QFile::exists(FDir.filePath("cil.fdb.part")));
}

TEST_F(FileCopyTest, FailuresSayWhyAndLeaveNothingBehind)
{
    QString error;
    // An empty callback is accepted. A missing source and a missing target folder both fail with
    // an error and create no target.
    EXPECT_EQ(CopyFileWithProgress(FDir.filePath("chybi.fdb"), FDir.filePath("cil.fdb"), {}, &error),
        TCopyResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    const QString source = Write("zdroj.fdb", "data");
    error.clear();
    EXPECT_EQ(CopyFileWithProgress(source, FDir.filePath("neni/cil.fdb"), {}, &error), TCopyResult::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(FDir.filePath("cil.fdb")));
}

} // namespace
