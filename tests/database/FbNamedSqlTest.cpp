#include "database/fb/FbNamedSql.h"

#include <gtest/gtest.h>

TEST(FbNamedSql, MarkersAndNames)
{
    struct Case
    {
        QString sql;
        QString expectedSql;
        QStringList expectedNames;
    };
    const Case cases[] = {
        {"SELECT * FROM t WHERE a=:a AND b = :B_2", "SELECT * FROM t WHERE a=? AND b = ?", {"A", "B_2"}},
        {"UPDATE t SET x=:v WHERE (y=:v)", "UPDATE t SET x=? WHERE (y=?)", {"V", "V"}},
        {"SELECT ':no', \"A:B\" FROM t WHERE c=:yes", "SELECT ':no', \"A:B\" FROM t WHERE c=?", {"YES"}},
        {"SELECT 'it''s :no' FROM t WHERE c=:c", "SELECT 'it''s :no' FROM t WHERE c=?", {"C"}},
        {"SELECT a --comment :no\r\n FROM t WHERE b=:b", "SELECT a --comment :no\r\n FROM t WHERE b=?", {"B"}},
        {"SELECT /* :no */ a FROM t WHERE b=:b", "SELECT /* :no */ a FROM t WHERE b=?", {"B"}},
        {"VALUES(:id,:ref_id)", "VALUES(?,?)", {"ID", "REF_ID"}},
        {"SELECT 1 FROM t WHERE a = : b", "SELECT 1 FROM t WHERE a = : b", {}},
        {"SELECT 'unterminated :x", "SELECT 'unterminated :x", {}},
        // A block's body reads its own variables; only the header takes parameters.
        {"EXECUTE BLOCK (a INTEGER = :a, \"AS\" INTEGER = :b) AS DECLARE x INTEGER; BEGIN x = :a; END",
            "EXECUTE BLOCK (a INTEGER = ?, \"AS\" INTEGER = ?) AS DECLARE x INTEGER; BEGIN x = :a; END", {"A", "B"}},
        {"execute block as begin insert into t values (:x); end", "execute block as begin insert into t values (:x); end", {}},
        {"SELECT a AS b FROM t WHERE c=:c", "SELECT a AS b FROM t WHERE c=?", {"C"}},
    };
    for (const Case& c : cases) {
        const TFbNamedSql named = ParseNamedParameters(c.sql);
        EXPECT_EQ(named.Sql, c.expectedSql) << c.sql.toStdString();
        EXPECT_EQ(named.Names, c.expectedNames) << c.sql.toStdString();
    }
}
