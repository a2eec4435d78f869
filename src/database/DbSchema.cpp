/*
 * Builds the Firebird SQL text of the main database's schema as plain strings, without running any
 * of it. DbSchemaStatements orders the pieces for a new database, while the single builders
 * (tables, added columns and indexes, idle indexes, triggers, value tables) let an older database
 * be brought level when it is opened. The lists at the top hold the fixed schema. The signed
 * position and frequency expressions are shared by the indexes made here and by the search, so
 * both state the very same text.
 */
#include "database/DbSchema.h"

#include <QMap>

namespace {

// Each name gets a sequence GEN_<name>_ID, which the insert triggers of CreateTriggerStatement
// call.
const QStringList kGenerators = {"BODY", "DB_INFORMATION", "MERENI", "PROHRESEK", "PROVOZOVATEL", "SEZNAM",
    "SPECTRUM", "TMP_BODY", "TMP_SEZNAM", "TMP_SPECTRUM", "TMP_ZAZNAMY", "ZAZNAMY", "VYROBCE"};

const QStringList kTables = {"BODY", "DB_INFORMATION", "MERENI", "PROHRESEK", "PROVOZOVATEL", "SEZNAM", "SPECTRUM",
    "TMP_BODY", "TMP_SEZNAM", "TMP_SPECTRUM", "TMP_ZAZNAMY", "ZAZNAMY", "VYROBCE"};

// Primary keys, then the unique constraints.
const QStringList kConstraints = {
    "ALTER TABLE BODY ADD CONSTRAINT PK_BODY PRIMARY KEY (ID);",
    "ALTER TABLE DB_INFORMATION ADD CONSTRAINT PK_DB_INFORMATION PRIMARY KEY (ID);",
    "ALTER TABLE MERENI ADD CONSTRAINT PK_MERENI PRIMARY KEY (ID);",
    "ALTER TABLE PROVOZOVATEL ADD CONSTRAINT PK_PROVOZOVATEL PRIMARY KEY (ID);",
    "ALTER TABLE SEZNAM ADD CONSTRAINT PK_SEZNAM PRIMARY KEY (ID);",
    "ALTER TABLE SPECTRUM ADD CONSTRAINT PK_SPECTRUM PRIMARY KEY (ID);",
    "ALTER TABLE TMP_BODY ADD CONSTRAINT PK_TMP_BODY PRIMARY KEY (ID);",
    "ALTER TABLE TMP_SEZNAM ADD CONSTRAINT PK_TMP_SEZNAM PRIMARY KEY (ID);",
    "ALTER TABLE TMP_SPECTRUM ADD PRIMARY KEY (ID);",
    "ALTER TABLE TMP_ZAZNAMY ADD CONSTRAINT PK_TMP_ZAZNAMY PRIMARY KEY (ID);",
    "ALTER TABLE ZAZNAMY ADD CONSTRAINT PK_ZAZNAMY PRIMARY KEY (ID);",
    "ALTER TABLE VYROBCE ADD CONSTRAINT PK_VYROBCE PRIMARY KEY (ID);",
    "ALTER TABLE DB_INFORMATION ADD CONSTRAINT UNQ_DB_INFORMATION UNIQUE (NAZEV);",
    "ALTER TABLE VYROBCE ADD CONSTRAINT UNQ_VYROBCE_MAC UNIQUE (MAC);",
};

const QStringList kIndexes = {
    "CREATE DESCENDING INDEX IND_MERENI_DATUM ON MERENI (DATUM);",
    "CREATE DESCENDING INDEX IND_MERENI_ID ON MERENI (ID);",
    "CREATE INDEX IND_SEZNAM_MAC ON SEZNAM (MAC);",
    "CREATE INDEX IND_SEZNAM_MERID ON SEZNAM (MERENI_ID);",
    "CREATE INDEX IND_TMP_SEZNAM_MERID ON TMP_SEZNAM (MERENI_ID);",
    "CREATE INDEX IND_TMP_LAT ON TMP_ZAZNAMY (Z_LAT);",
    "CREATE INDEX IND_TMP_LAT_CHAR ON TMP_ZAZNAMY (Z_LAT_CHAR);",
    "CREATE INDEX IND_TMP_LONG ON TMP_ZAZNAMY (Z_LONG);",
    "CREATE INDEX IND_TMP_LONG_CHAR ON TMP_ZAZNAMY (Z_LONG_CHAR);",
    "CREATE INDEX IND_TMP_ZAZNAMY_MAC ON TMP_ZAZNAMY (MAC_ID);",
    "CREATE INDEX IND_TMP_ZLEVEL ON TMP_ZAZNAMY (Z_LEVEL);",
    "CREATE INDEX IND_ZAZNAMY_LEVEL ON ZAZNAMY (Z_LEVEL);",
    "CREATE INDEX IND_ZAZNAMY_MAC ON ZAZNAMY (MAC_ID);",
};

// Only these tables get the trigger that fills a null ID from the table's generator.
const QStringList kTriggerTables = {"BODY", "DB_INFORMATION", "MERENI", "PROHRESEK", "PROVOZOVATEL", "SPECTRUM",
    "TMP_BODY", "TMP_SPECTRUM", "TMP_ZAZNAMY", "ZAZNAMY", "VYROBCE"};

// Column lists of the permanent tables; a TMP_ table repeats its twin's.
const QMap<QString, QString> kColumns = {
    {"BODY",
        "( ID BIGINT NOT NULL, MAC_ID BIGINT NOT NULL, MERENI_ID BIGINT NOT NULL, P_NAME VARCHAR(20) COLLATE WIN1250, "
        "P_LAT NUMERIC(15,6), P_LONG NUMERIC(15,6), P_LAT_CHAR CHAR(1), P_LONG_CHAR CHAR(1), \"LEVEL\" INTEGER, "
        "AZIMUT INTEGER, NOTE BLOB SUB_TYPE 1 SEGMENT SIZE 100 );"},
    {"DB_INFORMATION",
        "( ID BIGINT NOT NULL, NAZEV VARCHAR(200) COLLATE WIN1250, HODNOTA BLOB SUB_TYPE 1 SEGMENT SIZE 200 );"},
    {"MERENI",
        "( ID BIGINT NOT NULL, NAZEV VARCHAR(1000) COLLATE WIN1250, DATUM DATE, POCITAC VARCHAR(500) COLLATE WIN1250 );"},
    {"PROHRESEK",
        "( ID BIGINT NOT NULL, PROVOZOVATEL_ID BIGINT NOT NULL, P_MAC_ID BIGINT, P_DATE DATE, "
        "P_DRUH_PROHRESKU VARCHAR(500) COLLATE WIN1250, P_ZPRAVA VARCHAR(50) COLLATE WIN1250, "
        "P_NOTE BLOB SUB_TYPE 1 SEGMENT SIZE 4096 );"},
    {"PROVOZOVATEL",
        "( ID BIGINT NOT NULL, NAME VARCHAR(1000) COLLATE WIN1250, ADRESS VARCHAR(1000) COLLATE WIN1250, "
        "NOTE BLOB SUB_TYPE 1 SEGMENT SIZE 4096 );"},
    {"SEZNAM",
        "( ID BIGINT NOT NULL, REF_ID BIGINT DEFAULT -1 NOT NULL, MERENI_ID BIGINT, MAC VARCHAR(17) NOT NULL COLLATE "
        "WIN1250, MAC_ATTRIB VARCHAR(10) COLLATE WIN1250, NOTE BLOB SUB_TYPE 1 SEGMENT SIZE 4096, PROVOZOVATEL_ID "
        "BIGINT, LAST_SSID VARCHAR(50) COLLATE WIN1250, LAST_RADIONAME VARCHAR(50) COLLATE WIN1250, LAST_FREQ "
        "INTEGER, LAST_LEVEL INTEGER, LAST_NOISE INTEGER, LAST_SNR INTEGER, LAST_LONG NUMERIC(15,6), LAST_DATE DATE, "
        "LAST_LAT NUMERIC(15,6), LAST_TIME TIME, AZIMUT INTEGER DEFAULT -1, LAST_LONG_CHAR CHAR(1) COLLATE WIN1250, "
        "LAST_LAT_CHAR CHAR(1) COLLATE WIN1250);"},
    {"SPECTRUM",
        "( ID BIGINT NOT NULL, MB_ID BIGINT NOT NULL, S_DATE DATE, S_TIME TIME, DATA BLOB SUB_TYPE 0 SEGMENT SIZE "
        "4096, S_NAME VARCHAR(50) COLLATE WIN1250 );"},
    {"ZAZNAMY",
        "( ID BIGINT NOT NULL, MAC_ID BIGINT NOT NULL, SSID VARCHAR(50) COLLATE WIN1250, RADIONAME VARCHAR(50) "
        "COLLATE WIN1250, FREQ INTEGER, AZIMUT INTEGER DEFAULT -1, Z_LEVEL INTEGER, Z_NOISE INTEGER, Z_SNR INTEGER, "
        "Z_LONG NUMERIC(15,6), Z_LAT NUMERIC(15,6), Z_DATE DATE, Z_TIME TIME, Z_LONG_CHAR CHAR(1) COLLATE WIN1250, "
        "Z_LAT_CHAR CHAR(1)COLLATE WIN1250);"},
    {"VYROBCE", "( ID BIGINT NOT NULL, MAC VARCHAR(17) NOT NULL, NAZEV VARCHAR(500) NOT NULL COLLATE WIN1250);"},
};

// PROHRESEK's trigger is PROHRESKY_BI; any other table gets its name plus "_BI", so BODY gets
// BODY_BI.
QString TriggerName(const QString& table)
{
    return table == QStringLiteral("PROHRESEK") ? QStringLiteral("PROHRESKY_BI") : table + QStringLiteral("_BI");
}

} // namespace

// A TMP_ table takes its twin's column list: "TMP_SEZNAM" is cut to "SEZNAM", giving "CREATE TABLE
// TMP_SEZNAM ( ID BIGINT NOT NULL, REF_ID ...".
QString CreateTableStatement(const QString& table)
{
    QString twin = table;
    if (twin.startsWith(QStringLiteral("TMP_")))
        twin.remove(0, 4);
    return QStringLiteral("CREATE TABLE %1 %2").arg(table, kColumns.value(twin));
}

// With alias "s" this gives "CASE UPPER(s.last_lat_char) WHEN 'S' THEN (-1) * s.last_lat ELSE
// s.last_lat END". An empty alias drops the prefix, the form the computed index needs. Any other
// letter, or a null one, leaves the value positive.
QString SignedLatitudeExpression(const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("CASE UPPER(%1last_lat_char) WHEN 'S' THEN (-1) * %1last_lat ELSE %1last_lat END").arg(prefix);
}

// The same for longitude, where 'W' or 'w' makes the value negative.
QString SignedLongitudeExpression(const QString& alias)
{
    const QString prefix = alias.isEmpty() ? QString() : alias + u'.';
    return QStringLiteral("CASE UPPER(%1last_long_char) WHEN 'W' THEN (-1) * %1last_long ELSE %1last_long END")
        .arg(prefix);
}

// With alias "s" the text is "s.LAST_FREQ + 0"; with none it is "LAST_FREQ + 0", the exact
// definition of IND_SEZNAM_SEARCH_FREQ.
QString SearchFrequencyExpression(const QString& alias)
{
    return QStringLiteral("%1LAST_FREQ + 0").arg(alias.isEmpty() ? QString() : alias + u'.');
}

QString TAddedColumn::Statement() const
{
    return QStringLiteral("ALTER TABLE %1 ADD %2 %3;").arg(Table, Column, Type);
}

const QList<TAddedColumn>& AddedColumns()
{
    static const QList<TAddedColumn> columns
        = { { QStringLiteral("TMP_SEZNAM"), QStringLiteral("SEZNAM_ID"), QStringLiteral("BIGINT") } };
    return columns;
}

const QList<TAddedIndex>& AddedIndexes()
{
    // Built once, on the first call. The eight SEZNAM indexes come first, then the one on
    // PROVOZOVATEL.
    static const QList<TAddedIndex> indexes = [] {
        QList<TAddedIndex> list;
        const auto addOn = [&list](const QString& table, const QString& name, const QString& definition) {
            // The definition follows the table name as given, so "(LAST_DATE)" yields "CREATE
            // INDEX IND_SEZNAM_LAST_DATE ON SEZNAM (LAST_DATE);", and a COMPUTED BY definition
            // yields an expression index.
            list << TAddedIndex { name, QStringLiteral("CREATE INDEX %1 ON %2 %3;").arg(name, table, definition) };
        };
        const auto add = [&addOn](const QString& name, const QString& definition) {
            addOn(QStringLiteral("SEZNAM"), name, definition);
        };
        add(QStringLiteral("IND_SEZNAM_UPPER_MAC"), QStringLiteral("COMPUTED BY (UPPER(MAC))"));
        add(QStringLiteral("IND_SEZNAM_LAST_DATE"), QStringLiteral("(LAST_DATE)"));
        add(QStringLiteral("IND_SEZNAM_PROVID"), QStringLiteral("(PROVOZOVATEL_ID)"));
        add(QStringLiteral("IND_SEZNAM_SIGNED_LAT"),
            QStringLiteral("COMPUTED BY (%1)").arg(SignedLatitudeExpression(QString())));
        add(QStringLiteral("IND_SEZNAM_SIGNED_LONG"),
            QStringLiteral("COMPUTED BY (%1)").arg(SignedLongitudeExpression(QString())));
        add(QStringLiteral("IND_SEZNAM_LAST_SSID"), QStringLiteral("(LAST_SSID)"));
        add(QStringLiteral("IND_SEZNAM_LAST_RADIONAME"), QStringLiteral("(LAST_RADIONAME)"));
        add(QStringLiteral("IND_SEZNAM_SEARCH_FREQ"),
            QStringLiteral("COMPUTED BY (%1)").arg(SearchFrequencyExpression(QString())));
        addOn(QStringLiteral("PROVOZOVATEL"), QStringLiteral("IND_PROVOZOVATEL_NAME"), QStringLiteral("(NAME)"));
        return list;
    }();
    return indexes;
}

const QList<TSearchValues>& SearchValueTables()
{
    // Each value column is as wide as its SEZNAM column (17, 50, 50), so any stored value fits.
    static const QList<TSearchValues> tables = {
        { QStringLiteral("SEARCH_VALUES_MAC"), QStringLiteral("MAC"), kMacColumnSize },
        { QStringLiteral("SEARCH_VALUES_SSID"), QStringLiteral("LAST_SSID"), kSsidColumnSize },
        { QStringLiteral("SEARCH_VALUES_RADIONAME"), QStringLiteral("LAST_RADIONAME"), kRadioNameColumnSize },
    };
    return tables;
}

// The match is exact and case-sensitive: "MAC" finds SEARCH_VALUES_MAC, while "mac" or "NOTE"
// gives nullptr. The pointer refers into the static list and stays valid.
const TSearchValues* SearchValuesOf(const QString& column)
{
    for (const TSearchValues& values : SearchValueTables())
        if (values.Column == column)
            return &values;
    return nullptr;
}

QStringList CreateSearchValuesStatements(const TSearchValues& values)
{
    // For the SSID this gives a VARCHAR(50) table SEARCH_VALUES_SSID and the index
    // IND_SEARCH_VALUES_SSID on its HODNOTA.
    return { QStringLiteral("CREATE TABLE %1 ( HODNOTA VARCHAR(%2) NOT NULL COLLATE WIN1250 );")
                 .arg(values.Table)
                 .arg(values.Size),
        QStringLiteral("CREATE INDEX IND_%1 ON %1 (HODNOTA);").arg(values.Table) };
}

// The NOT EXISTS test, by value and byte length, lets the fill run again after a cut-off start and
// add only what is still missing. Null values are left out.
QString FillSearchValuesStatement(const TSearchValues& values)
{
    // Grouped by the length too: DISTINCT alone would fold "net" and "net ".
    return QStringLiteral(
        "INSERT INTO %1 (HODNOTA) SELECT s.HODNOTA FROM (SELECT %2 AS HODNOTA FROM SEZNAM WHERE %2 IS "
        "NOT NULL GROUP BY %2, OCTET_LENGTH(%2)) s WHERE NOT EXISTS (SELECT 1 FROM %1 v WHERE "
        "v.HODNOTA = s.HODNOTA AND OCTET_LENGTH(v.HODNOTA) = OCTET_LENGTH(s.HODNOTA));")
        .arg(values.Table, values.Column);
}

QString MarkSearchValuesFilledStatement(const TSearchValues& values)
{
    // The mark text holds no apostrophe, so it sits in the quoted literal unchanged.
    return QStringLiteral("COMMENT ON TABLE %1 IS '%2';").arg(values.Table, kSearchValuesFilled);
}

QString CreateSearchValuesTriggerStatement()
{
    // There is one IF block per value table, each ending in "; ", so the last runs straight into
    // "END". An insert always checks its value. An update checks only when the value or its byte
    // length changed, so "net" becoming "net " still adds "net ".
    QString body;
    for (const TSearchValues& values : SearchValueTables())
        body += QStringLiteral(
            "IF (NEW.%2 IS NOT NULL AND (INSERTING OR NEW.%2 IS DISTINCT FROM OLD.%2 OR OCTET_LENGTH(NEW.%2) IS "
            "DISTINCT FROM OCTET_LENGTH(OLD.%2)) AND NOT EXISTS (SELECT 1 FROM %1 WHERE HODNOTA = NEW.%2 AND "
            "OCTET_LENGTH(HODNOTA) = OCTET_LENGTH(NEW.%2))) THEN INSERT INTO %1 (HODNOTA) VALUES (NEW.%2); ")
                    .arg(values.Table, values.Column);
    return QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR SEZNAM ACTIVE AFTER INSERT OR UPDATE POSITION 0 AS BEGIN "
                          "%2END")
        .arg(kSearchValuesTrigger, body);
}

const QStringList& IdleIndexes()
{
    // All six lie on ZAZNAMY or TMP_ZAZNAMY; the MAC_ID indexes of those tables are not listed and
    // stay active.
    static const QStringList indexes = { QStringLiteral("IND_TMP_LAT"), QStringLiteral("IND_TMP_LAT_CHAR"),
        QStringLiteral("IND_TMP_LONG"), QStringLiteral("IND_TMP_LONG_CHAR"), QStringLiteral("IND_TMP_ZLEVEL"),
        QStringLiteral("IND_ZAZNAMY_LEVEL") };
    return indexes;
}

QString DeactivateIndexStatement(const QString& index)
{
    return QStringLiteral("ALTER INDEX %1 INACTIVE;").arg(index);
}

QString CreateTriggerStatement(const QString& table)
{
    // For BODY, BODY_BI takes GEN_BODY_ID stepped by one before each insert whose ID is null; an
    // ID given by the insert is kept.
    return QStringLiteral("CREATE OR ALTER TRIGGER %1 FOR %2 ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS "
                          "NULL) THEN NEW.ID = GEN_ID(GEN_%2_ID,1); END")
        .arg(TriggerName(table), table);
}

QStringList DbSchemaStatements()
{
    // The order matters. Generators come before the triggers calling them, and tables before their
    // columns, keys and indexes. Indexes exist before they are made inactive, and the value tables
    // before the SEZNAM trigger inserting into them. Each value table is marked filled at once,
    // since a new SEZNAM holds no rows.
    QStringList statements;
    for (const QString& generator : kGenerators) {
        statements << QStringLiteral("CREATE SEQUENCE GEN_%1_ID;").arg(generator);
        // DB_INFORMATION's sequence restarts at 7, every other one at 0.
        const int restart = generator == QStringLiteral("DB_INFORMATION") ? 7 : 0;
        statements << QStringLiteral("ALTER SEQUENCE GEN_%1_ID RESTART WITH %2;").arg(generator).arg(restart);
    }
    for (const QString& table : kTables)
        statements << CreateTableStatement(table);
    for (const TAddedColumn& column : AddedColumns())
        statements << column.Statement();
    statements << kConstraints << kIndexes;
    for (const TAddedIndex& index : AddedIndexes())
        statements << index.Statement;
    for (const QString& index : IdleIndexes())
        statements << DeactivateIndexStatement(index);
    for (const QString& table : kTriggerTables)
        statements << CreateTriggerStatement(table);
    for (const TSearchValues& values : SearchValueTables())
        statements << CreateSearchValuesStatements(values) << MarkSearchValuesFilledStatement(values);
    statements << CreateSearchValuesTriggerStatement();
    return statements;
}

QString DbSchemaVersionInsert()
{
    // This inserts one row, as RDB$DATABASE holds exactly one. Its ID comes from
    // DB_INFORMATION_BI.
    return QStringLiteral("INSERT INTO DB_INFORMATION (NAZEV, HODNOTA)\r\n SELECT 'DB_PROG_VERZE', '%1' FROM RDB$DATABASE;")
        .arg(kDbSchemaVersion);
}
