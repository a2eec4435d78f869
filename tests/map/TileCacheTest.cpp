/*
 * Tests the tile cache, with each test getting an empty temporary folder and a closed TTileCache
 * whose Open creates db/map_cache.fdb there on first use. Tiles are kept under a five-field key,
 * looked up with an age limit in whole days, cleared by age, shared between two connections and
 * recovered after a dropped connection. Every call that can fail returns a message, and an empty
 * QString means success. RowCount reads through a connection of its own, so the tests close the
 * cache before calling it.
 */
#include "database/fb/FbAttachment.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"
#include "map/TTileCache.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

#include <functional>

namespace {

// The reference key; other keys are copies with one field changed, so twoDays and threeDays share
// its host, extension, zoom and X and differ only in Y.
const TTileKey kKey { QStringLiteral("tiles.example.org"), QStringLiteral("png"), 12, 2210, 1389 };

class TileCache : public ::testing::Test
{
protected:
    QString CachePath() const { return FDir.filePath(QStringLiteral("db/map_cache.fdb")); }
    // Counts the rows of osm_tiles through a separate attachment and transaction, so it sees only
    // what the cache has committed.
    int RowCount()
    {
        TFbAttachment attachment;
        attachment.Attach({ CachePath(), QStringLiteral("SYSDBA"), QStringLiteral("lockerbox") });
        TFbTransaction transaction(attachment);
        transaction.Start();
        TFbStatement count(transaction, QStringLiteral("SELECT COUNT(*) AS n FROM osm_tiles"));
        count.Execute();
        count.Fetch();
        return count.AsInt(QStringLiteral("n"));
    }

    // A fresh empty folder for each test, removed with the fixture, so no test starts with a cache
    // file.
    QTemporaryDir FDir;
    TTileCache FCache { QStringLiteral("SYSDBA"), QStringLiteral("lockerbox") };
};

TEST_F(TileCache, CreatedOnFirstUseAndStoresTilesOnce)
{
    ASSERT_EQ(FCache.Open(CachePath()), QString());
    EXPECT_TRUE(QFile::exists(CachePath()));
    // A limit of -1 means no age limit, as the age test shows, so this miss can only mean the new
    // cache holds no row.
    EXPECT_FALSE(FCache.Find(kKey, -1).Found);

    const QDateTime now = QDateTime::currentDateTime();
    EXPECT_EQ(FCache.Store(kKey, "first", now), QString());
    // A second writer of the same tile replaces it instead of failing on the unique index.
    EXPECT_EQ(FCache.Store(kKey, "second", now), QString());
    const TCachedTile tile = FCache.Find(kKey, -1);
    EXPECT_TRUE(tile.Found);
    EXPECT_TRUE(tile.Fresh);
    EXPECT_EQ(tile.Bytes, QByteArray("second"));
    // Host, extension, zoom and both numbers make the identity.
    const std::function<void(TTileKey&)> changes[] = {
        [](TTileKey& key) { key.Host = QStringLiteral("other.example.org"); },
        [](TTileKey& key) { key.Extension = QStringLiteral("jpeg"); },
        [](TTileKey& key) { key.Zoom = 13; },
        [](TTileKey& key) { key.X = 2211; },
        [](TTileKey& key) { key.Y = 1388; },
    };
    // Each change alters one field of a copy of kKey; the streamed index names the field whose
    // change was still found.
    for (size_t i = 0; i < std::size(changes); ++i) {
        TTileKey other = kKey;
        changes[i](other);
        EXPECT_FALSE(FCache.Find(other, -1).Found) << i;
    }
    FCache.Close();
    // One row after two stores of the same key, so the second store replaced the first.
    EXPECT_EQ(RowCount(), 1);

    // Opening again finds what was stored.
    ASSERT_EQ(FCache.Open(CachePath()), QString());
    // After reopening, a 3-day limit still finds the tile stored just now.
    EXPECT_EQ(FCache.Find(kKey, 3).Bytes, QByteArray("second"));
}

TEST_F(TileCache, AgeLimitInWholeDays)
{
    ASSERT_EQ(FCache.Open(CachePath()), QString());
    const QDateTime now = QDateTime::currentDateTime();
    TTileKey twoDays = kKey;
    twoDays.Y = 1;
    TTileKey threeDays = kKey;
    threeDays.Y = 2;
    // With a limit of 3 the cutoff is midnight at the start of the day two days before today, so
    // the two-day-old tile falls after it and the three-day-old tile before it.
    FCache.Store(twoDays, "2", now.addDays(-2));
    FCache.Store(threeDays, "3", now.addDays(-3));

    EXPECT_TRUE(FCache.Find(twoDays, 3).Fresh);
    // Expired tiles are still handed out (an offline map shows them) but not fresh.
    const TCachedTile old = FCache.Find(threeDays, 3);
    EXPECT_TRUE(old.Found);
    EXPECT_FALSE(old.Fresh);
    EXPECT_EQ(old.Bytes, QByteArray("3"));
    EXPECT_TRUE(FCache.Find(threeDays, -1).Fresh);
    // A limit of 0 puts the cutoff at the coming midnight, so nothing stored up to now counts as
    // fresh.
    EXPECT_FALSE(FCache.Find(twoDays, 0).Fresh);

    // A limit of -1 removes nothing; StoredInColumn returns the Y numbers it finds for kKey
    // between 0 and 10, here those of twoDays and threeDays.
    FCache.ClearExpired(-1);
    EXPECT_EQ(FCache.StoredInColumn(kKey, 0, 10), (QSet<int> { 1, 2 }));
    FCache.ClearExpired(3);
    EXPECT_EQ(FCache.StoredInColumn(kKey, 0, 10), (QSet<int> { 1 }));
    FCache.Store(kKey, "now", now);
    // Zero days removes even the tile stored a moment ago; the range up to 2000 takes in kKey's Y
    // of 1389, so the empty set shows it is gone too.
    FCache.ClearExpired(0);
    EXPECT_TRUE(FCache.StoredInColumn(kKey, 0, 2000).isEmpty());
}

TEST_F(TileCache, CutoffMatchesDayBoundaries)
{
    const QDate today(2026, 12, 13);
    // Today and the two days before it are kept for a limit of 3, and a limit of -1 gives an
    // invalid QDateTime, meaning no cutoff.
    EXPECT_EQ(TTileCache::ExpiryCutoff(0, today), QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    EXPECT_EQ(TTileCache::ExpiryCutoff(3, today), QDateTime(QDate(2026, 12, 11), QTime(0, 0)));
    EXPECT_FALSE(TTileCache::ExpiryCutoff(-1, today).isValid());
}

TEST_F(TileCache, TwoConnectionsShareOneFile)
{
    ASSERT_EQ(FCache.Open(CachePath()), QString());
    TTileCache other(QStringLiteral("SYSDBA"), QStringLiteral("lockerbox"));
    ASSERT_EQ(other.Open(CachePath()), QString());
    // Each instance holds its own connection; a tile committed by one is seen by the other's next
    // Find, in both directions.
    EXPECT_EQ(other.Store(kKey, "from the other", QDateTime::currentDateTime()), QString());
    EXPECT_EQ(FCache.Find(kKey, -1).Bytes, QByteArray("from the other"));
    EXPECT_EQ(FCache.Store(kKey, "back", QDateTime::currentDateTime()), QString());
    EXPECT_EQ(other.Find(kKey, -1).Bytes, QByteArray("back"));
}

// The engine ends the cache's connection (as a shutdown or an administrator
// would); the file is also away for a while, so the first tries to open it
// again fail. The cache comes back by itself on later uses.
TEST_F(TileCache, LostConnectionIsOpenedAgainAtALaterUse)
{
    ASSERT_EQ(FCache.Open(CachePath()), QString());
    ASSERT_EQ(FCache.Store(kKey, "before", QDateTime::currentDateTime()), QString());
    {
        TFbAttachment administrator;
        administrator.Attach({ CachePath(), QStringLiteral("SYSDBA"), QStringLiteral("lockerbox") });
        TFbTransaction transaction(administrator);
        transaction.Start();
        // A separate attachment deletes every other non-system attachment from the monitoring
        // table, which ends the cache's connection from the engine's side.
        transaction.ExecuteImmediate(
            QStringLiteral("DELETE FROM mon$attachments WHERE mon$attachment_id <> CURRENT_CONNECTION"
                           " AND mon$system_flag = 0"));
        transaction.Commit();
    }
    const QString away = CachePath() + QStringLiteral(".away");
    // With the file renamed away, every try to attach again fails until it is renamed back.
    ASSERT_TRUE(QFile::rename(CachePath(), away));
    EXPECT_FALSE(FCache.Find(kKey, -1).Found);
    EXPECT_FALSE(FCache.Store(kKey, "lost", QDateTime::currentDateTime()).isEmpty());
    // The failed calls leave the cache marked open, so later calls keep trying to attach again.
    EXPECT_TRUE(FCache.IsOpen());
    // Opening again never makes a new empty file in place of the missing one.
    EXPECT_FALSE(QFile::exists(CachePath()));
    ASSERT_TRUE(QFile::rename(away, CachePath()));

    QElapsedTimer patience;
    patience.start();
    TCachedTile tile;
    // Polls every 100 ms for up to 30 s, because reattaching happens inside some later use and not
    // at once.
    while (!tile.Found && !patience.hasExpired(30000)) {
        QThread::msleep(100);
        tile = FCache.Find(kKey, -1);
    }
    EXPECT_EQ(tile.Bytes, QByteArray("before"));
    EXPECT_EQ(FCache.Store(kKey, "after", QDateTime::currentDateTime()), QString());
    FCache.Close();
    // The store after recovery replaced the one from before the loss instead of adding a row.
    EXPECT_EQ(RowCount(), 1);
}

TEST_F(TileCache, FailuresAreTold)
{
    // A folder that cannot be made.
    QFile blocker(FDir.filePath(QStringLiteral("file")));
    // A plain file named file makes the folder file/db impossible to create.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString blocked = FDir.filePath(QStringLiteral("file/db/map_cache.fdb"));
    EXPECT_EQ(FCache.Open(blocked),
        QStringLiteral("Unable to create the database directory \"%1\"")
            .arg(FDir.filePath(QStringLiteral("file/db"))));
    EXPECT_EQ(FCache.Open(QString()), QStringLiteral("Undefined DB path!"));

    // A schema file that fails: the half-made database is deleted.
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("db")));
    // Open reads db/db_struct.sql beside the database file when it builds the schema; its second
    // statement is not SQL, so building fails.
    QFile schema(FDir.filePath(QStringLiteral("db/db_struct.sql")));
    ASSERT_TRUE(schema.open(QIODevice::WriteOnly));
    schema.write("CREATE TABLE T (A INTEGER);\nTHIS IS NOT SQL;\n");
    schema.close();
    EXPECT_EQ(FCache.Open(CachePath()),
        QStringLiteral("Unable to create the database structure from \"%1\"").arg(schema.fileName()));
    EXPECT_FALSE(QFile::exists(CachePath()));
    EXPECT_FALSE(FCache.IsOpen());

    // A template without a path after its host cannot use the cache.
    schema.remove();
    // With the failing schema file gone, Open succeeds in the same folder.
    ASSERT_EQ(FCache.Open(CachePath()), QString());
    TTileKey noHost = kKey;
    noHost.Host.clear();
    // Store refuses an empty host with a message that lists the key's fields, and Find does not
    // find such a key.
    EXPECT_EQ(FCache.Store(noHost, "x", QDateTime::currentDateTime()),
        QStringLiteral("Error while caching tile \"address: , x: 2210, y: 1389, zoom: 12\""));
    EXPECT_FALSE(FCache.Find(noHost, -1).Found);
}

} // namespace
