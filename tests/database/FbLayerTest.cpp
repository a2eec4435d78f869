/*
 * Tests the Firebird wrapper layer: attachments, transactions, statements, packed selects and the
 * stop switch. Each test works on a fresh layer.fdb whose table T has one column of each type the
 * layer converts. A TFbStatement is prepared on a TFbTransaction that belongs to a TFbAttachment.
 * Ending the transaction or closing the attachment affects the statements and open cursors above
 * it, as the tests show case by case.
 */
#include "DbTestSupport.h"

#include "core/Cp1250.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbError.h"
#include "database/fb/FbPackedSelect.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbStopSwitch.h"
#include "database/fb/FbTransaction.h"

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <ibase.h>
#include <thread>

namespace {

class FbLayer : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The database is created here, so `db` is already connected when each test starts, and T
        // starts empty.
        db.Create(folder.Params("layer.fdb"));
        TFbTransaction ddl(db);
        ddl.Start();
        ddl.ExecuteImmediate(
            "CREATE TABLE T (ID BIGINT NOT NULL, N INTEGER, AMOUNT NUMERIC(15,6), NAME VARCHAR(10) COLLATE WIN1250, "
            "FLAG CHAR(1), D DATE, TM TIME, TS TIMESTAMP, NOTE BLOB SUB_TYPE 1 SEGMENT SIZE 4096, "
            "DATA BLOB SUB_TYPE 0 SEGMENT SIZE 4096)");
        ddl.Commit();
    }

    qint64 CountRows(TFbTransaction& transaction)
    {
        TFbStatement count(transaction, "SELECT COUNT(*) AS pocet FROM t");
        count.Execute();
        EXPECT_TRUE(count.Fetch());
        // The unquoted alias is stored in upper case, so the column is read as POCET.
        return count.AsInt64("POCET");
    }

    TempDatabaseFolder folder;
    TFbAttachment db;
};

} // namespace

TEST_F(FbLayer, CreateAttachAndDrop)
{
    const QString path = folder.Path("layer.fdb");
    EXPECT_TRUE(db.IsConnected());
    EXPECT_TRUE(QFile::exists(path));
    db.Close();
    EXPECT_FALSE(db.IsConnected());
    db.Attach(folder.Params("layer.fdb"));
    EXPECT_EQ(db.Database(), path);
    db.Drop();
    EXPECT_FALSE(db.IsConnected());
    EXPECT_FALSE(QFile::exists(path));

    try {
        db.Attach(folder.Params("missing.fdb"));
        FAIL() << "attached a missing file";
    } catch (const TFbError& error) {
        EXPECT_TRUE(error.Message().contains("missing.fdb")) << error.Message().toStdString();
        // An attach failure carries the file name in its message and a non-zero code, and it is
        // not classed as a network error.
        EXPECT_NE(error.Code(), 0);
        EXPECT_FALSE(error.IsNetworkError());
    }
}

TEST_F(FbLayer, TypedValuesRoundTrip)
{
    TFbTransaction tr(db);
    tr.Start();
    TFbStatement insert(tr,
        "INSERT INTO t (id, n, amount, name, flag, d, tm, ts, note, data) "
        "VALUES (:id, :n, :amount, :name, :flag, :d, :tm, :ts, :note, :data)");
    // The key is larger than 32 bits, so it checks the full BIGINT path.
    const qint64 bigKey = 9'000'000'000'123LL;
    const QString czech = QString::fromUtf8("Žluťoučký");
    const QByteArray binary("\x00\x01\xff\xfe zip", 8);
    insert.SetParam("id", bigKey);
    insert.SetParam("n", -42);
    insert.SetParam("amount", 50.1234567);
    insert.SetParam("name", czech);
    insert.SetParam("flag", "E");
    insert.SetParam("d", QDate(2024, 2, 29));
    insert.SetParam("tm", QTime(23, 59, 58, 120));
    insert.SetParam("ts", QDateTime(QDate(1999, 12, 31), QTime(12, 0, 1)));
    // The text is over 10000 characters and includes a CR LF, so it checks a text blob that spans
    // more than one 4096-byte segment.
    insert.SetParam("note", QString::fromUtf8("Poznámka\r\n") + QString(10000, 'x'));
    insert.SetParam("data", binary);
    insert.Execute();
    // Every value NULL in a second row.
    insert.ClearParams();
    insert.SetParam("id", 2);
    insert.Execute();
    tr.Commit();

    tr.Start();
    // Casting to OCTETS exposes the bytes stored for NAME. The result has 11 columns: the ten of T
    // plus RAW at index 10. Rows come in descending id order, so the big key comes first.
    TFbStatement select(tr, "SELECT t.*, CAST(name AS VARCHAR(10) CHARACTER SET OCTETS) AS raw FROM t ORDER BY id DESC");
    select.Execute();
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(select.AsInt64("ID"), bigKey);
    EXPECT_EQ(select.AsInt("n"), -42);
    // NUMERIC(15,6) keeps six decimals, so 50.1234567 is stored as 50.123457.
    EXPECT_DOUBLE_EQ(select.AsDouble("amount"), 50.123457);
    EXPECT_EQ(select.AsString("name"), czech);
    EXPECT_EQ(select.AsBytes("raw"), ToCp1250(czech)); // stored as Windows-1250
    EXPECT_EQ(select.AsString("flag"), "E");
    EXPECT_EQ(select.AsDate("d"), QDate(2024, 2, 29));
    EXPECT_EQ(select.AsTime("tm"), QTime(23, 59, 58, 120));
    EXPECT_EQ(select.AsDateTime("ts"), QDateTime(QDate(1999, 12, 31), QTime(12, 0, 1)));
    EXPECT_EQ(select.AsString("note"), QString::fromUtf8("Poznámka\r\n") + QString(10000, 'x'));
    EXPECT_EQ(select.AsBytes("data"), binary);
    EXPECT_FALSE(select.IsNull("note"));

    ASSERT_TRUE(select.Fetch());
    for (const char* column : {"n", "amount", "name", "flag", "d", "tm", "ts", "note", "data"})
        EXPECT_TRUE(select.IsNull(column)) << column;
    // NULL columns read as empty text, zero, or an invalid date, while IsNull still reports them
    // as NULL.
    EXPECT_EQ(select.AsString("name"), "");
    EXPECT_EQ(select.AsInt("n"), 0);
    EXPECT_FALSE(select.AsDate("d").isValid());
    EXPECT_FALSE(select.Fetch());
    EXPECT_EQ(select.FieldCount(), 11);
    EXPECT_EQ(select.FieldName(10), "RAW");
}

TEST_F(FbLayer, ParametersConvertToTheMarkerType)
{
    TFbTransaction tr(db);
    tr.Start();
    TFbStatement insert(tr, "INSERT INTO t (id, n, amount, name, d) VALUES (:id, :n, :amount, :name, :d)");
    // Texts reach numeric and date markers; numbers reach text markers.
    insert.SetParam("id", "7");
    insert.SetParam("n", "12");
    insert.SetParam("amount", "-0.5");
    insert.SetParam("name", 123);
    insert.SetParam("d", "2023-05-06");
    insert.Execute();
    // A character the code page cannot hold becomes "?".
    insert.SetParam("id", 8);
    // The middle character has no Windows-1250 code, so it is stored as "?". This row reuses the
    // parameters of the first row except id and name.
    insert.SetParam("name", QString::fromUtf8("a日b"));
    insert.Execute();

    TFbStatement select(tr, "SELECT n, amount, name, d FROM t WHERE id = :id");
    select.SetParam("id", 7);
    select.Execute();
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(select.AsInt("n"), 12);
    EXPECT_DOUBLE_EQ(select.AsDouble("amount"), -0.5);
    EXPECT_EQ(select.AsString("name"), "123");
    EXPECT_EQ(select.AsDate("d"), QDate(2023, 5, 6));
    select.SetParam("id", 8);
    select.Execute();
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(select.AsString("name"), "a?b");
}

// A select run packed takes its parameters in the types the select itself
// takes them in (a name used twice as long as its longer place) and gives
// the same rows in the same order, the last packed row part-full.
TEST_F(FbLayer, APackedSelectTakesTheSelectsParametersAndKeepsItsRows)
{
    TFbTransaction tr(db);
    tr.Start();
    tr.ExecuteImmediate(
        "EXECUTE BLOCK AS DECLARE i INTEGER = 1; BEGIN WHILE (i <= 60) DO BEGIN "
        "INSERT INTO t (id, n, amount, name, flag, d, tm, ts) VALUES (:i, MOD(:i, 7), :i / 4.0, "
        "'name' || MOD(:i, 3), 'x', DATEADD(:i DAY TO DATE '2024-01-01'), '10:00:00', "
        "'2024-01-01 10:00:00'); i = i + 1; END END");
    const QString select
        = "SELECT id, amount FROM t WHERE n >= :n AND amount < :amount AND (flag = :name "
          "OR name CONTAINING :name) AND d >= :d AND tm <= :tm AND ts <= :ts ORDER BY n DESC, id";
    const auto bind = [](TFbStatement& statement) {
        statement.SetParam("n", 1);
        statement.SetParam("amount", 14);
        statement.SetParam("name", "1");
        statement.SetParam("d", QDate(2024, 1, 3));
        statement.SetParam("tm", QTime(10, 0));
        statement.SetParam("ts", QDateTime(QDate(2024, 1, 1), QTime(10, 0)));
    };
    TFbStatement plain(tr, select);
    // The packed select takes its parameter declarations from the plain statement. AMOUNT is
    // declared as NUMERIC(18, 6), although its column is NUMERIC(15,6).
    EXPECT_EQ(plain.ParamDeclarations(),
        QStringList({ "N INTEGER", "AMOUNT NUMERIC(18, 6)", "NAME VARCHAR(10) CHARACTER SET WIN1250",
            "D DATE", "TM TIME", "TS TIMESTAMP" }));
    bind(plain);
    plain.Execute();
    QStringList expected;
    while (plain.Fetch())
        expected << QStringLiteral("%1:%2").arg(plain.Value(0).toLongLong()).arg(plain.Value(1).toDouble());
    ASSERT_EQ(expected.size(), 15);

    // The types of the packed output columns are given by the caller, here matching the columns of
    // T.
    const QList<TFbPackedColumn> columns = { { "id", "BIGINT" }, { "amount", "NUMERIC(15, 6)" } };
    TFbStatement packed(tr, PackedSelectSql(plain.ParamDeclarations(), columns, select, 8));
    bind(packed);
    packed.Execute();
    QStringList rows;
    int fetched = 0;
    while (packed.Fetch()) {
        ++fetched;
        // Value(0) holds the number of groups in the packed row. PackedColumnIndex(group, column,
        // 2) finds each original column within a group of two columns.
        for (int group = 0; group < packed.Value(0).toInt(); ++group)
            rows << QStringLiteral("%1:%2")
                        .arg(packed.Value(PackedColumnIndex(group, 0, 2)).toLongLong())
                        .arg(packed.Value(PackedColumnIndex(group, 1, 2)).toDouble());
    }
    EXPECT_EQ(rows, expected);
    // 15 rows at 8 per packed row give 2 fetched rows: one full row of 8 and one of 7.
    EXPECT_EQ(fetched, 2);
}

TEST_F(FbLayer, TooLongTextFailsOnlyItsOwnWrite)
{
    TFbTransaction tr(db);
    tr.Start();
    TFbStatement insert(tr, "INSERT INTO t (id, name) VALUES (:id, :name)");
    insert.SetParam("id", 1);
    insert.SetParam("name", "0123456789");
    insert.Execute();
    insert.SetParam("id", 2);
    insert.SetParam("name", "0123456789X");
    try {
        insert.Execute();
        FAIL() << "an 11-character text went into VARCHAR(10)";
    } catch (const TFbError& error) {
        // The error for an 11-character value in VARCHAR(10) mentions truncation, and nothing of
        // that row is stored.
        EXPECT_TRUE(error.Message().contains("truncation")) << error.Message().toStdString();
    }
    // The same statement still works with a fitting value.
    insert.SetParam("name", "short");
    insert.Execute();
    TFbStatement select(tr, "SELECT name FROM t ORDER BY id");
    select.Execute();
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(select.AsString("name"), "0123456789");
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(select.AsString("name"), "short");
    EXPECT_FALSE(select.Fetch());
}

TEST_F(FbLayer, TransactionsCommitRetainAndRollBack)
{
    TFbTransaction writer(db);
    TFbTransaction reader(db, TFbTransactionKind::ReadCommittedNoWait);
    writer.Start();
    reader.Start();
    TFbStatement insert(writer, "INSERT INTO t (id) VALUES (:id)");
    insert.SetParam("id", 1);
    insert.Execute();
    // The reader cannot see an uncommitted row.
    EXPECT_EQ(CountRows(reader), 0);
    writer.CommitRetaining();
    EXPECT_TRUE(writer.IsActive());
    EXPECT_EQ(CountRows(reader), 1); // read committed sees it at once

    insert.SetParam("id", 2);
    insert.Execute();
    // RollbackRetaining undoes only id 2 and keeps the writer active, so the count stays at 1.
    writer.RollbackRetaining();
    EXPECT_TRUE(writer.IsActive());
    EXPECT_EQ(CountRows(writer), 1);

    insert.SetParam("id", 3);
    insert.Execute();
    writer.Rollback();
    EXPECT_FALSE(writer.IsActive());
    // Once the transaction has ended, executing a statement on it throws until Start is called
    // again.
    EXPECT_THROW(insert.Execute(), TFbError);
    writer.Start();
    EXPECT_EQ(CountRows(writer), 1);

    // Updating a row another transaction changed: nowait reports the conflict at once.
    TFbStatement update(writer, "UPDATE t SET n = 1 WHERE id = 1");
    // The writer holds an uncommitted update on row 1. The no-wait reader then gets the conflict
    // error at once instead of waiting for the lock.
    update.Execute();
    TFbStatement conflicting(reader, "UPDATE t SET n = 2 WHERE id = 1");
    try {
        conflicting.Execute();
        FAIL() << "no lock conflict";
    } catch (const TFbError& error) {
        EXPECT_TRUE(error.Message().contains("update conflicts with concurrent update")) << error.Message().toStdString();
    }
    writer.Commit();
    reader.Commit();
}

TEST_F(FbLayer, ClosingTheConnectionEndsItsTransactions)
{
    TFbTransaction tr(db);
    tr.Start();
    TFbStatement insert(tr, "INSERT INTO t (id) VALUES (1)");
    insert.Execute();
    TFbStatement select(tr, "SELECT id FROM t");
    select.Execute();
    // Closing the attachment ends its transaction. An open cursor then gives no more rows, and
    // executing the statement throws.
    db.Close();
    EXPECT_FALSE(tr.IsActive());
    EXPECT_FALSE(select.Fetch());
    EXPECT_THROW(select.Execute(), TFbError);

    db.Attach(folder.Params("layer.fdb"));
    TFbTransaction again(db);
    again.Start();
    // A fresh attachment sees no rows, because the uncommitted insert did not survive the close.
    EXPECT_EQ(CountRows(again), 0); // the open insert was rolled back
}

TEST_F(FbLayer, CommitEndsOpenRowsAndStatementsRunAgain)
{
    TFbTransaction tr(db);
    tr.Start();
    TFbStatement insert(tr, "INSERT INTO t (id) VALUES (:id)");
    TFbStatement select(tr, "SELECT id FROM t ORDER BY id");
    for (int id = 1; id <= 3; ++id) {
        insert.SetParam("id", id);
        insert.Execute();
    }
    select.Execute();
    ASSERT_TRUE(select.Fetch());
    // After CommitRetaining the next fetch continues the same cursor and returns the second row.
    tr.CommitRetaining(); // the rows stay open
    ASSERT_TRUE(select.Fetch());
    EXPECT_EQ(select.AsInt("id"), 2);
    tr.Commit();
    // A full Commit closes the cursor, while the prepared statement can still be executed again
    // after Start.
    EXPECT_FALSE(select.Fetch());
    tr.Start();
    select.Execute();
    int rows = 0;
    while (select.Fetch())
        ++rows;
    EXPECT_EQ(rows, 3);

    // Only the rows of the transaction that ends go with it.
    TFbTransaction other(db);
    other.Start();
    TFbStatement elsewhere(other, "SELECT id FROM t ORDER BY id");
    elsewhere.Execute();
    ASSERT_TRUE(elsewhere.Fetch());
    tr.Commit();
    // The cursor of `other` keeps fetching after `tr` commits.
    EXPECT_TRUE(elsewhere.Fetch());
}

TEST_F(FbLayer, ErrorsCarryFirebirdsMessage)
{
    TFbTransaction tr(db);
    tr.Start();
    try {
        TFbStatement bad(tr, "SELECT nothing FROM nowhere");
        FAIL() << "prepared an unknown table";
    } catch (const TFbError& error) {
        EXPECT_TRUE(error.Message().contains("Table unknown")) << error.Message().toStdString();
        EXPECT_TRUE(error.Message().contains("NOWHERE")) << error.Message().toStdString();
    }
    TFbStatement select(tr, "SELECT id FROM t WHERE id = :id");
    // An unknown parameter name throws, and so does reading an unknown column. The statement stays
    // usable after either error.
    EXPECT_THROW(select.SetParam("other", 1), TFbError);
    select.Execute();
    EXPECT_FALSE(select.Fetch());
    EXPECT_THROW(select.Value("missing"), TFbError);
    TFbStatement insert(tr, "INSERT INTO t (id, n) VALUES (:id, :n)");
    insert.SetParam("id", 1);
    // 5'000'000'000 does not fit the INTEGER column, so the error surfaces when the statement is
    // executed, not when the parameter is set.
    insert.SetParam("n", 5'000'000'000LL); // beyond INTEGER
    EXPECT_THROW(insert.Execute(), TFbError);
}

// Work on a connection of its own in another thread, stopped from this one:
// a statement that would run for minutes ends with the cancelled error, and
// a switch stopped before the work watches its connection stops it at once.
TEST_F(FbLayer, AStopSwitchEndsTheStatementItsWorkRuns)
{
    TFbStopSwitch stop;
    std::atomic<bool> ended = false;
    bool cancelled = false;
    // The worker thread opens its own attachment. The TWatch ties that attachment to the switch
    // for as long as the watch is in scope. A loop of a billion steps stands for long work, and
    // the caught error must carry the isc_cancelled code.
    std::thread work([&] {
        TFbAttachment own;
        own.Attach(folder.Params("layer.fdb"));
        try {
            const TFbStopSwitch::TWatch watch(stop, own);
            TFbTransaction transaction(own);
            transaction.Start();
            TFbStatement endless(transaction,
                "EXECUTE BLOCK AS DECLARE i BIGINT = 0; BEGIN WHILE (i < 1000000000) DO i = i + 1; END");
            endless.Execute();
        } catch (const TFbError& error) {
            cancelled = error.HasCode(isc_cancelled);
        }
        ended = true;
    });
    // Stopping again and again: the first call may come before the statement starts.
    QElapsedTimer waited;
    waited.start();
    // Stop is called every 20 ms until the worker ends or 30 s have passed, so a stop that arrives
    // before the statement starts is followed by another.
    while (!ended && waited.elapsed() < 30000) {
        stop.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    work.join();
    EXPECT_TRUE(cancelled);

    TFbAttachment late;
    late.Attach(folder.Params("layer.fdb"));
    // The switch stays stopped. A new watch on another attachment throws at once, and so does
    // Check.
    EXPECT_THROW(TFbStopSwitch::TWatch(stop, late), TFbError);
    EXPECT_THROW(stop.Check(), TFbError);
}
