/*
 * Checks that ParseNamedParameters turns each `:name` marker into `?` and collects the names
 * upper-cased, in order of appearance, with repeats kept. Markers inside quoted strings,
 * double-quoted identifiers, line and block comments, after an unterminated quote, or with a space
 * after the colon stay as written. In an EXECUTE BLOCK only the parameter header binds; markers in
 * the body refer to the block's own variables and pass through unchanged.
 */
#include "database/fb/FbNamedSql.h"

#include <gtest/gtest.h>

TEST(FbNamedSql, MarkersAndNames)
{
    // Each case pairs an input text with the rewritten SQL and the name list expected from it; an
    // empty list means nothing binds.
    struct Case
    {
        QString sql;
        QString expectedSql;
        QStringList expectedNames;
    };
    const Case cases[] = {
        { "SELECT * FROM t WHERE a=:a AND b = :B_2", "SELECT * FROM t WHERE a=? AND b = ?", { "A", "B_2" } },
        { "UPDATE t SET x=:v WHERE (y=:v)", "UPDATE t SET x=? WHERE (y=?)", { "V", "V" } },
        { "SELECT ':no', \"A:B\" FROM t WHERE c=:yes", "SELECT ':no', \"A:B\" FROM t WHERE c=?", { "YES" } },
        { "SELECT 'it''s :no' FROM t WHERE c=:c", "SELECT 'it''s :no' FROM t WHERE c=?", { "C" } },
        { "SELECT a --comment :no\r\n FROM t WHERE b=:b", "SELECT a --comment :no\r\n FROM t WHERE b=?",
            { "B" } },
        { "SELECT /* :no */ a FROM t WHERE b=:b", "SELECT /* :no */ a FROM t WHERE b=?", { "B" } },
        { "VALUES(:id,:ref_id)", "VALUES(?,?)", { "ID", "REF_ID" } },
        { "SELECT 1 FROM t WHERE a = : b", "SELECT 1 FROM t WHERE a = : b", {} },
        { "SELECT 'unterminated :x", "SELECT 'unterminated :x", {} },
        // The body of a block refers to its own names; only the header binds.
        { "execute block (a INTEGER = :a, b DATE = :b) RETURNS (n INTEGER) AS BEGIN "
          "SELECT COUNT(*) FROM t WHERE x = :a AND y > :b INTO :n; SUSPEND; END",
            "execute block (a INTEGER = ?, b DATE = ?) RETURNS (n INTEGER) AS BEGIN "
            "SELECT COUNT(*) FROM t WHERE x = :a AND y > :b INTO :n; SUSPEND; END",
            { "A", "B" } },
        { "EXECUTE BLOCK RETURNS (alias INTEGER) AS DECLARE v INTEGER = 1; BEGIN alias = :v; END",
            "EXECUTE BLOCK RETURNS (alias INTEGER) AS DECLARE v INTEGER = 1; BEGIN alias = :v; END", {} },
        { "EXECUTE BLOCK (a INTEGER = :a, \"AS\" INTEGER = :b) AS DECLARE x INTEGER; BEGIN x = :a; END",
            "EXECUTE BLOCK (a INTEGER = ?, \"AS\" INTEGER = ?) AS DECLARE x INTEGER; BEGIN x = :a; END",
            { "A", "B" } },
        { "execute block as begin insert into t values (:x); end",
            "execute block as begin insert into t values (:x); end", {} },
        { "SELECT a AS b FROM t WHERE c = :c", "SELECT a AS b FROM t WHERE c = ?", { "C" } },
    };
    for (const Case& c : cases) {
        const TFbNamedSql named = ParseNamedParameters(c.sql);
        // The input SQL is streamed into the failure message so a failing row of the table can be
        // told apart from the others.
        EXPECT_EQ(named.Sql, c.expectedSql) << c.sql.toStdString();
        EXPECT_EQ(named.Names, c.expectedNames) << c.sql.toStdString();
    }
}
