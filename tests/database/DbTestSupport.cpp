/*
 * Helpers for the database tests: connection parameters for a temporary database, a text dump of a
 * database's user-defined schema, and running or querying SQL on a transaction. DumpSchema reads
 * the system tables and writes generators, columns, key constraints, standalone indexes and
 * triggers as lines in a fixed order, so that two databases can be compared as string lists with a
 * fixture. The small functions before it turn system-table codes and names into the text those
 * lines use. RunSql and QueryText send statements and read single values on a transaction the
 * caller owns.
 */
#include "DbTestSupport.h"

#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"

TFbConnectParams TempDatabaseFolder::Params(const QString& fileName) const
{
    // The embedded engine trusts the operating system's user; the name only
    // becomes the owner of what is created.
    return TFbConnectParams {Path(fileName), QStringLiteral("SYSDBA"), QString()};
}

namespace {

// Reads the aliases of DumpSchema's column query (FTYPE, FSCALE, FPREC, CLEN, FSUB, FSEG, CSNAME),
// so it works only on rows of that query. Example: code 16 with scale -6 and precision 15 gives
// NUMERIC(15,6), and with scale 0 gives BIGINT. A character set is added only to the character
// types and to blobs of sub type 1. A code with no case becomes "TYPE n", so it still shows in the
// dump.
QString TypeText(const TFbStatement& q)
{
    const int type = q.AsInt("FTYPE");
    const int scale = q.AsInt("FSCALE");
    const QString charset = q.IsNull("CSNAME") ? QString() : QStringLiteral(" CHARSET ") + q.AsString("CSNAME");
    switch (type) {
    case 7:
        return QStringLiteral("SMALLINT");
    case 8:
        return QStringLiteral("INTEGER");
    case 16:
        return scale < 0 ? QStringLiteral("NUMERIC(%1,%2)").arg(q.AsInt("FPREC")).arg(-scale) : QStringLiteral("BIGINT");
    case 14:
        return QStringLiteral("CHAR(%1)").arg(q.AsInt("CLEN")) + charset;
    case 37:
        return QStringLiteral("VARCHAR(%1)").arg(q.AsInt("CLEN")) + charset;
    case 12:
        return QStringLiteral("DATE");
    case 13:
        return QStringLiteral("TIME");
    case 35:
        return QStringLiteral("TIMESTAMP");
    case 261:
        return QStringLiteral("BLOB SUB_TYPE %1 SEGMENT SIZE %2").arg(q.AsInt("FSUB")).arg(q.AsInt("FSEG"))
            + (q.AsInt("FSUB") == 1 ? charset : QString());
    default:
        return QStringLiteral("TYPE %1").arg(type);
    }
}

QString Normalized(const QString& name)
{
    // Names beginning with INTEG_ all become INTEG_*, for example INTEG_12, so the dump does not
    // depend on the text that follows the prefix.
    return name.startsWith(QStringLiteral("INTEG_")) ? QStringLiteral("INTEG_*") : name;
}

// Joins the index's columns in their position order, for example "MAC_ID,MERENI_ID"; an index with
// no segments gives an empty string.
QString IndexColumns(TFbTransaction& transaction, const QString& index)
{
    TFbStatement q(transaction, "SELECT RDB$FIELD_NAME AS F FROM RDB$INDEX_SEGMENTS WHERE RDB$INDEX_NAME = :i ORDER BY RDB$FIELD_POSITION");
    q.SetParam("i", index);
    q.Execute();
    QStringList columns;
    while (q.Fetch())
        columns << q.AsString("F");
    return columns.join(u',');
}

QString TriggerTypeText(int type)
{
    // RDB$TRIGGER_TYPE of the kinds the schema has.
    switch (type) {
    case 1:
        return QStringLiteral("BEFORE INSERT");
    case 18:
        return QStringLiteral("AFTER INSERT OR UPDATE");
    default:
        // Any other code shows as its number, so the dump still records it.
        return QString::number(type);
    }
}

} // namespace

QStringList DumpSchema(TFbTransaction& transaction)
{
    QStringList lines;
    {
        TFbStatement q(transaction, "SELECT RDB$GENERATOR_NAME AS N FROM RDB$GENERATORS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1");
        q.Execute();
        while (q.Fetch()) {
            const QString name = q.AsString("N");
            // GEN_ID with a step of 0 reads the generator's current value without changing it.
            lines << QStringLiteral("GENERATOR %1 %2").arg(name, QueryText(transaction, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE").arg(name)));
        }
    }
    {
        // Only relations whose system flag is 0 or null are read, and the rows are ordered by
        // table and then by column position, so that each table's columns follow one another.
        TFbStatement q(transaction,
            "SELECT rf.RDB$RELATION_NAME AS T, rf.RDB$FIELD_NAME AS C, f.RDB$FIELD_TYPE AS FTYPE, "
            "f.RDB$FIELD_SUB_TYPE AS FSUB, f.RDB$FIELD_SCALE AS FSCALE, f.RDB$FIELD_PRECISION AS FPREC, "
            "f.RDB$CHARACTER_LENGTH AS CLEN, f.RDB$SEGMENT_LENGTH AS FSEG, cs.RDB$CHARACTER_SET_NAME AS CSNAME, "
            "rf.RDB$NULL_FLAG AS NN, CAST(rf.RDB$DEFAULT_SOURCE AS VARCHAR(100)) AS DEF "
            "FROM RDB$RELATION_FIELDS rf JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
            "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
            "LEFT JOIN RDB$CHARACTER_SETS cs ON cs.RDB$CHARACTER_SET_ID = f.RDB$CHARACTER_SET_ID "
            "WHERE COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY rf.RDB$RELATION_NAME, rf.RDB$FIELD_POSITION");
        q.Execute();
        QString table;
        while (q.Fetch()) {
            // A TABLE header is written whenever the table name changes, which relies on the ORDER
            // BY above.
            if (q.AsString("T") != table) {
                table = q.AsString("T");
                lines << QStringLiteral("TABLE ") + table;
            }
            QString line = QStringLiteral("  ") + q.AsString("C") + u' ' + TypeText(q);
            if (q.AsInt("NN") == 1)
                line += QStringLiteral(" NOT NULL");
            // The default is dumped as its stored source, trimmed, for example "DEFAULT -1"; a
            // column without one adds nothing.
            if (!q.AsString("DEF").trimmed().isEmpty())
                line += u' ' + q.AsString("DEF").trimmed();
            lines << line;
        }
    }
    {
        // Only primary key and unique constraints of user tables are listed, with their columns
        // read from the index behind each one.
        TFbStatement q(transaction,
            "SELECT RDB$CONSTRAINT_TYPE AS K, RDB$CONSTRAINT_NAME AS N, RDB$RELATION_NAME AS T, RDB$INDEX_NAME AS I "
            "FROM RDB$RELATION_CONSTRAINTS c WHERE RDB$CONSTRAINT_TYPE IN ('PRIMARY KEY', 'UNIQUE') AND EXISTS (SELECT 1 "
            "FROM RDB$RELATIONS r WHERE r.RDB$RELATION_NAME = c.RDB$RELATION_NAME AND COALESCE(r.RDB$SYSTEM_FLAG, 0) = 0) "
            "ORDER BY 3, 1, 2");
        q.Execute();
        while (q.Fetch())
            lines << QStringLiteral("CONSTRAINT %1 %2 ON %3 (%4)")
                         .arg(q.AsString("K"), Normalized(q.AsString("N")), q.AsString("T"), IndexColumns(transaction, q.AsString("I")));
    }
    {
        // Indexes that back a constraint are left out, since the constraint lines already show
        // them, and the others are listed once.
        TFbStatement q(transaction,
            "SELECT i.RDB$INDEX_NAME AS N, i.RDB$RELATION_NAME AS T, i.RDB$INDEX_TYPE AS D, i.RDB$UNIQUE_FLAG AS U, "
            "i.RDB$EXPRESSION_SOURCE AS E, COALESCE(i.RDB$INDEX_INACTIVE, 0) AS A "
            "FROM RDB$INDICES i WHERE COALESCE(i.RDB$SYSTEM_FLAG, 0) = 0 AND NOT EXISTS (SELECT 1 FROM "
            "RDB$RELATION_CONSTRAINTS c WHERE c.RDB$INDEX_NAME = i.RDB$INDEX_NAME) ORDER BY 1");
        q.Execute();
        while (q.Fetch())
            lines << QStringLiteral("INDEX %1 ON %2 %3%4%5%6")
                         .arg(q.AsString("N"), q.AsString("T"),
                             q.IsNull("E") ? u'(' + IndexColumns(transaction, q.AsString("N")) + u')'
                                           : QStringLiteral("COMPUTED BY ") + q.AsString("E").trimmed(),
                             q.AsInt("D") == 1 ? QStringLiteral(" DESCENDING") : QString(),
                             q.AsInt("U") == 1 ? QStringLiteral(" UNIQUE") : QString(),
                             q.AsInt("A") == 1 ? QStringLiteral(" INACTIVE") : QString());
    }
    {
        // Ordered by name, each trigger shows its table, kind, position and whether it is active.
        TFbStatement q(transaction,
            "SELECT RDB$TRIGGER_NAME AS N, RDB$RELATION_NAME AS T, RDB$TRIGGER_TYPE AS K, RDB$TRIGGER_SEQUENCE AS P, "
            "RDB$TRIGGER_INACTIVE AS I FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1");
        q.Execute();
        while (q.Fetch())
            lines << QStringLiteral("TRIGGER %1 ON %2 %3 POSITION %4 %5")
                         .arg(q.AsString("N"), q.AsString("T"), TriggerTypeText(q.AsInt("K")))
                         .arg(q.AsInt("P"))
                         .arg(q.AsInt("I") == 1 ? QStringLiteral("INACTIVE") : QStringLiteral("ACTIVE"));
    }
    return lines;
}

// The statements run in the order given on the caller's transaction, and none is committed here.
void RunSql(TFbTransaction& transaction, const QStringList& statements)
{
    for (const QString& statement : statements)
        transaction.ExecuteImmediate(statement);
}

// Returns the first column of the first row as text, and an empty string when there is no row; any
// further rows are ignored.
QString QueryText(TFbTransaction& transaction, const QString& sql)
{
    TFbStatement q(transaction, sql);
    q.Execute();
    return q.Fetch() ? q.Value(0).toString() : QString();
}

// Tables and columns of a database made by an old program version.
const QStringList kOldSchema = {
    "CREATE GENERATOR GEN_BODY_ID", "CREATE GENERATOR GEN_MERENI_ID", "CREATE GENERATOR GEN_PROHRESEK_ID",
    "CREATE GENERATOR GEN_PROVOZOVATEL_ID", "CREATE GENERATOR GEN_SEZNAM_ID", "CREATE GENERATOR GEN_SPECTRUM_ID",
    "CREATE GENERATOR GEN_TMP_SEZNAM_ID", "CREATE GENERATOR GEN_TMP_ZAZNAMY_ID", "CREATE GENERATOR GEN_ZAZNAMY_ID",
    "CREATE TABLE BODY (ID BIGINT NOT NULL, MAC_ID BIGINT NOT NULL, MERENI_ID BIGINT NOT NULL, P_LAT NUMERIC(15,6), "
    "P_LONG NUMERIC(15,6), P_LAT_CHAR CHAR(1), P_LONG_CHAR CHAR(1), \"LEVEL\" INTEGER, AZIMUT INTEGER, NOTE BLOB SUB_TYPE 1)",
    "CREATE TABLE MERENI (ID BIGINT NOT NULL, NAZEV VARCHAR(1000))",
    "CREATE TABLE PROHRESEK (ID BIGINT NOT NULL, PROVOZOVATEL_ID BIGINT NOT NULL, P_DATE DATE, P_ZPRAVA VARCHAR(50), "
    "P_TEXT VARCHAR(500))",
    "CREATE TABLE PROVOZOVATEL (ID BIGINT NOT NULL, NAME VARCHAR(1000), ADRESS VARCHAR(1000), NOTE BLOB SUB_TYPE 1)",
    "CREATE TABLE SEZNAM (ID BIGINT NOT NULL, REF_ID BIGINT DEFAULT -1 NOT NULL, MERENI_ID BIGINT, MAC VARCHAR(17) NOT "
    "NULL, MAC_ATTRIB VARCHAR(10), NOTE BLOB SUB_TYPE 1, PROVOZOVATEL_ID BIGINT, LAST_SSID VARCHAR(50), LAST_RADIONAME "
    "VARCHAR(50), LAST_FREQ INTEGER, LAST_LEVEL INTEGER, LAST_NOISE INTEGER, LAST_SNR INTEGER, LAST_LONG NUMERIC(15,6), "
    "LAST_DATE DATE, LAST_LAT NUMERIC(15,6), LAST_TIME TIME, AZIMUT INTEGER DEFAULT -1, LAST_LONG_CHAR CHAR(1), "
    "LAST_LAT_CHAR CHAR(1))",
    "CREATE TABLE ZAZNAMY (ID BIGINT NOT NULL, MAC_ID BIGINT NOT NULL, SSID VARCHAR(50), RADIONAME VARCHAR(50), FREQ "
    "INTEGER, AZIMUT INTEGER DEFAULT -1, Z_LEVEL INTEGER, Z_NOISE INTEGER, Z_SNR INTEGER, Z_LONG NUMERIC(15,6), Z_LAT "
    "NUMERIC(15,6), Z_DATE DATE, Z_TIME TIME, Z_LONG_CHAR CHAR(1), Z_LAT_CHAR CHAR(1))",
    "CREATE TABLE TMP_SEZNAM (ID BIGINT NOT NULL, REF_ID BIGINT DEFAULT -1 NOT NULL, MERENI_ID BIGINT, MAC VARCHAR(17) "
    "NOT NULL, MAC_ATTRIB VARCHAR(10), NOTE BLOB SUB_TYPE 1, PROVOZOVATEL_ID BIGINT, LAST_SSID VARCHAR(50), "
    "LAST_RADIONAME VARCHAR(50), LAST_FREQ INTEGER, LAST_LEVEL INTEGER, LAST_NOISE INTEGER, LAST_SNR INTEGER, LAST_LONG "
    "NUMERIC(15,6), LAST_DATE DATE, LAST_LAT NUMERIC(15,6), LAST_TIME TIME, AZIMUT INTEGER DEFAULT -1, LAST_LONG_CHAR "
    "CHAR(1), LAST_LAT_CHAR CHAR(1))",
    "CREATE TABLE TMP_ZAZNAMY (ID BIGINT NOT NULL, MAC_ID BIGINT NOT NULL, SSID VARCHAR(50), RADIONAME VARCHAR(50), FREQ "
    "INTEGER, AZIMUT INTEGER DEFAULT -1, Z_LEVEL INTEGER, Z_NOISE INTEGER, Z_SNR INTEGER, Z_LONG NUMERIC(15,6), Z_LAT "
    "NUMERIC(15,6), Z_DATE DATE, Z_TIME TIME, Z_LONG_CHAR CHAR(1), Z_LAT_CHAR CHAR(1))",
};
