/*
 * Tests GetGeneratorId, CommitWork and RollbackWork on a fresh database that has sequence
 * GEN_MERENI_ID and table T. The helpers act on `work`, the transaction under test. `other` is a
 * read-committed, no-wait transaction that reads T and shows which inserts of `work` have been
 * committed.
 */
#include "DbTestSupport.h"

#include "database/DbWork.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"

#include <gtest/gtest.h>

namespace {

class DbWork : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.Create(folder.Params("work.fdb"));
        TFbTransaction ddl(db);
        ddl.Start();
        RunSql(ddl, {"CREATE SEQUENCE GEN_MERENI_ID", "CREATE TABLE T (ID INTEGER)"});
        ddl.Commit();
        work.Start();
        other.Start();
    }

    void Insert(int id)
    {
        TFbStatement insert(work, "INSERT INTO t (id) VALUES (:id)");
        insert.SetParam("id", id);
        insert.Execute();
    }

    // LIST joins the ids with commas, for example "1,2", and returns an empty value when T has no
    // rows.
    QString OtherSees() { return QueryText(other, "SELECT LIST(id) FROM t"); }

    TempDatabaseFolder folder;
    TFbAttachment db;
    TFbTransaction work {db};
    TFbTransaction other {db, TFbTransactionKind::ReadCommittedNoWait};
};

} // namespace

TEST_F(DbWork, GeneratorKeysAre32BitIntegers)
{
    // The name "MERENI" reaches the sequence GEN_MERENI_ID, whose values start at 1.
    EXPECT_EQ(GetGeneratorId(work, "MERENI", false), 1);
    EXPECT_EQ(GetGeneratorId(work, "MERENI", false), 2);
    RunSql(work, {"ALTER SEQUENCE GEN_MERENI_ID RESTART WITH 4294967300"});
    // The value is cut to 32 bits. After RESTART WITH 4294967300 the next value is 4294967301 =
    // 2^32 + 5, which returns 5. After RESTART WITH 2147483647 the next value, 2147483648, wraps
    // to -2147483648.
    EXPECT_EQ(GetGeneratorId(work, "MERENI", false), 5);
    RunSql(work, {"ALTER SEQUENCE GEN_MERENI_ID RESTART WITH 2147483647"});
    EXPECT_EQ(GetGeneratorId(work, "MERENI", false), -2147483648LL);
}

TEST_F(DbWork, GeneratorCommitsAfterwardsEvenWhenItFails)
{
    Insert(1);
    // With true, the earlier insert is committed and `work` stays active. With true and an unknown
    // generator, the commit still happens (insert 2 is seen); with false, insert 3 stays
    // uncommitted.
    GetGeneratorId(work, "MERENI", true);
    EXPECT_TRUE(work.IsActive());
    EXPECT_EQ(OtherSees(), "1");
    Insert(2);
    EXPECT_THROW(GetGeneratorId(work, "MISSING", true), TFbError);
    EXPECT_EQ(OtherSees(), "1,2");
    Insert(3);
    EXPECT_THROW(GetGeneratorId(work, "MISSING", false), TFbError);
    EXPECT_EQ(OtherSees(), "1,2");
}

TEST_F(DbWork, CommitAndRollBackSoftAndHard)
{
    Insert(1);
    CommitWork(&work, false);
    EXPECT_TRUE(work.IsActive());
    EXPECT_EQ(OtherSees(), "1");
    Insert(2);
    CommitWork(&work, true);
    EXPECT_TRUE(work.IsActive());
    EXPECT_EQ(OtherSees(), "1,2");
    Insert(3);
    // Rolling back, both without and with the flag, discards inserts 3 and 4, so `other` still
    // sees only "1,2".
    RollbackWork(&work, false);
    Insert(4);
    RollbackWork(&work, true);
    EXPECT_TRUE(work.IsActive());
    CommitWork(&work, true);
    EXPECT_EQ(OtherSees(), "1,2");

    work.Commit();
    // On an inactive transaction, CommitWork and RollbackWork start it instead. A null transaction
    // is accepted without an error.
    CommitWork(&work, false); // not active: started
    EXPECT_TRUE(work.IsActive());
    work.Rollback();
    RollbackWork(&work, false);
    EXPECT_TRUE(work.IsActive());
    CommitWork(nullptr, true);
}
