#include "database/TDbVersioning.h"

#include "core/ComputerFacts.h"
#include "core/QuietErrorLog.h"
#include "core/SystemDateTime.h"
#include "core/Translation.h"
#include "database/DbSchema.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"

#include <QDate>
#include <QHostInfo>
#include <QTime>
#include <functional>
#include <ibase.h>
#include <optional>

namespace {

// Enough for every station of an office raising the version at one moment.
constexpr int kVersionRaiseAttempts = 20;

void Run(TFbTransaction& transaction, const QString& sql)
{
    transaction.ExecuteImmediate(sql);
}

bool TableExists(TFbTransaction& transaction, const QString& table)
{
    TFbStatement query(transaction,
        QStringLiteral("SELECT * FROM RDB$RELATIONS where ( rdb$view_blr is null ) and (rdb$system_flag is null or "
                       "(rdb$system_flag = 0)) and (rdb$relation_name = :name)"));
    query.SetParam(QStringLiteral("name"), table);
    query.Execute();
    return query.Fetch();
}

bool ColumnExists(TFbTransaction& transaction, const QString& table, const QString& column)
{
    TFbStatement query(transaction,
        QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE (RDB$RELATION_NAME = :tab) AND (RDB$FIELD_NAME = :col)"));
    query.SetParam(QStringLiteral("tab"), table);
    query.SetParam(QStringLiteral("col"), column);
    query.Execute();
    return query.Fetch();
}

bool IndexExists(TFbTransaction& transaction, const QString& index)
{
    TFbStatement query(
        transaction, QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE (RDB$INDEX_NAME = :name)"));
    query.SetParam(QStringLiteral("name"), index);
    query.Execute();
    return query.Fetch();
}

// The SELECT fails only when the column is missing; then the repair runs.
void Probe(TFbTransaction& transaction, const QString& probe, const QStringList& repair, const QString& logText)
{
    try {
        TFbStatement query(transaction, probe);
        query.Execute();
        return;
    } catch (const TFbError&) {
    }
    for (const QString& statement : repair)
        Run(transaction, statement);
    if (!logText.isEmpty())
        WriteErrorLogQuietly(TrText(logText));
}

int64_t ReadVersion(TFbTransaction& transaction, const QString& sql, bool* found)
{
    TFbStatement query(transaction, sql);
    query.Execute();
    *found = query.Fetch();
    if (!*found)
        return -1;
    bool ok = false;
    const int64_t version = query.AsString(QStringLiteral("hodnota")).trimmed().toLongLong(&ok);
    return ok ? version : -1;
}

void WriteSchemaVersion(TFbTransaction& transaction, int64_t version)
{
    TFbStatement update(transaction, QStringLiteral("UPDATE db_information SET hodnota=:hodnota WHERE (nazev='DB_PROG_VERZE')"));
    update.SetParam(QStringLiteral("hodnota"), QString::number(version));
    update.Execute();
}

void CreateDbInformation(TFbTransaction& transaction)
{
    Run(transaction, QStringLiteral("CREATE GENERATOR GEN_DB_INFORMATION_ID;"));
    Run(transaction, CreateTableStatement(QStringLiteral("DB_INFORMATION")));
    Run(transaction, CreateTriggerStatement(QStringLiteral("DB_INFORMATION")));
    transaction.CommitRetaining();
    TFbStatement insert(transaction, QStringLiteral("INSERT INTO db_information (nazev,hodnota) VALUES(:nazev,:hodnota);"));
    const std::pair<const char*, const char*> rows[] = {{"DB_PROG_VERZE", "1"}, {"LAST_IMPORT_DATE", "01.01.1800"},
        {"LAST_IMPORT_IP", "0.0.0.0"}, {"LAST_IMPORT_PC_NAME", ""}, {"LAST_IMPORT_PC_USER", ""},
        {"DB_IMPORT_VERZE", "0"}, {"LAST_IMPORT_TIME", "00:00:00"}};
    for (const auto& [name, value] : rows) {
        insert.SetParam(QStringLiteral("nazev"), QString::fromLatin1(name));
        insert.SetParam(QStringLiteral("hodnota"), QString::fromLatin1(value));
        insert.Execute();
    }
}

void CreateTmpSpectrumAndBody(TFbTransaction& transaction)
{
    Run(transaction, QStringLiteral("CREATE GENERATOR GEN_TMP_SPECTRUM_ID;"));
    Run(transaction, CreateTableStatement(QStringLiteral("TMP_SPECTRUM")));
    Run(transaction, CreateTriggerStatement(QStringLiteral("TMP_SPECTRUM")));
    transaction.CommitRetaining();
    Run(transaction, QStringLiteral("CREATE GENERATOR GEN_TMP_BODY_ID;"));
    try {
        Run(transaction, CreateTableStatement(QStringLiteral("TMP_BODY")));
    } catch (const TFbError&) {
        WriteErrorLogQuietly(TrText(QStringLiteral("Tabulka \"TMP_BODY\" už existuje!")));
    }
    Run(transaction, CreateTriggerStatement(QStringLiteral("TMP_BODY")));
    transaction.CommitRetaining();
    // A database whose creation stopped part-way may lack these.
    if (TableExists(transaction, QStringLiteral("BODY")))
        Run(transaction, CreateTriggerStatement(QStringLiteral("BODY")));
    for (const char* column : {"S_LAT", "S_LONG"})
        if (ColumnExists(transaction, QStringLiteral("SPECTRUM"), QString::fromLatin1(column)))
            Run(transaction, QStringLiteral("ALTER TABLE SPECTRUM DROP %1;").arg(QString::fromLatin1(column)));
}

void ProbeOldColumns(TFbTransaction& transaction)
{
    Probe(transaction, QStringLiteral("SELECT pocitac FROM mereni"),
        {QStringLiteral("ALTER TABLE mereni ADD pocitac VARCHAR(500) CHARACTER SET WIN1250 COLLATE WIN1250;")},
        QStringLiteral("Pole \"pocitac\" v tabulce neexistuje!"));
    Probe(transaction, QStringLiteral("SELECT datum FROM mereni"), {QStringLiteral("ALTER TABLE MERENI ADD DATUM DATE;")},
        QStringLiteral("Pole \"datum\" v tabulce neexistuje!"));
    Probe(transaction, QStringLiteral("SELECT p_mac_id FROM prohresek"),
        {QStringLiteral("ALTER TABLE PROHRESEK ADD P_MAC_ID BIGINT;"),
            QStringLiteral("ALTER TABLE PROHRESEK ADD P_DRUH_PROHRESKU VARCHAR(500);"),
            QStringLiteral("ALTER TABLE PROHRESEK ADD P_NOTE BLOB SUB_TYPE 1 SEGMENT SIZE 4096;"),
            QStringLiteral("ALTER TABLE PROHRESEK DROP P_TEXT;")},
        QString());
}

// Version 1 or 2 to 3: point and spectrum names. A table that the upgrade
// created a moment ago already has its name column, so only missing columns
// are added.
void AddNameColumns(TFbTransaction& transaction)
{
    const struct
    {
        const char* table;
        const char* column;
        const char* type;
    } additions[] = {{"TMP_BODY", "P_NAME", "VARCHAR(20)"}, {"BODY", "P_NAME", "VARCHAR(20)"},
        {"TMP_SPECTRUM", "S_NAME", "VARCHAR(50)"}, {"SPECTRUM", "S_NAME", "VARCHAR(50)"}};
    for (const auto& addition : additions) {
        const QString table = QString::fromLatin1(addition.table);
        const QString column = QString::fromLatin1(addition.column);
        if (!ColumnExists(transaction, table, column))
            Run(transaction, QStringLiteral("ALTER TABLE %1 ADD %2 %3;").arg(table, column, QString::fromLatin1(addition.type)));
    }
}

void CreateVendorTable(TFbTransaction& transaction)
{
    if (TableExists(transaction, QStringLiteral("VYROBCE")))
        return;
    Run(transaction, QStringLiteral("CREATE SEQUENCE GEN_VYROBCE_ID;"));
    Run(transaction, QStringLiteral("ALTER SEQUENCE GEN_VYROBCE_ID RESTART WITH 0;"));
    Run(transaction, CreateTableStatement(QStringLiteral("VYROBCE")));
    Run(transaction, QStringLiteral("ALTER TABLE VYROBCE ADD CONSTRAINT PK_VYROBCE PRIMARY KEY (ID);"));
    Run(transaction, QStringLiteral("ALTER TABLE VYROBCE ADD CONSTRAINT UNQ_VYROBCE_MAC UNIQUE (MAC);"));
    Run(transaction, CreateTriggerStatement(QStringLiteral("VYROBCE")));
}

bool SearchValuesFilled(TFbTransaction& transaction, const TSearchValues& values)
{
    TFbStatement query(transaction,
        QStringLiteral(
            "SELECT RDB$DESCRIPTION AS POPIS FROM RDB$RELATIONS WHERE (RDB$RELATION_NAME = :name)"));
    query.SetParam(QStringLiteral("name"), values.Table);
    query.Execute();
    return query.Fetch() && query.AsString(QStringLiteral("POPIS")) == kSearchValuesFilled;
}

// Work on the database as a whole that another station may be doing at the
// same moment, or that a file made read-only (an archive) or a user without
// the rights to change the schema refuses: the one that loses leaves it to
// the other, the database is read as it is. What the upgrade did before is
// committed first and kept either way.
void RunUnlessRefused(TFbTransaction& transaction, const std::function<void()>& work)
{
    CommitWork(&transaction, true);
    try {
        work();
        CommitWork(&transaction, true);
    } catch (const TFbError& error) {
        if (!error.IsConcurrentWrite() && !error.HasCode(isc_read_only_database)
            && !error.HasCode(isc_no_priv))
            throw;
        RollbackWork(&transaction, true);
    }
}

// The value tables of the search, for a database made before them: the
// tables and the trigger are committed first, so that a row written while
// the stored rows' values are gathered is added by the trigger. A table is
// filled and marked so in one transaction; one left unfilled (a start cut
// off meanwhile, an older program's upgrade) is filled at the next start.
void AddSearchValues(TFbTransaction& transaction)
{
    QList<const TSearchValues*> missing;
    for (const TSearchValues& values : SearchValueTables())
        if (!TableExists(transaction, values.Table))
            missing << &values;
    if (!missing.isEmpty()) {
        for (const TSearchValues* values : missing)
            for (const QString& statement : CreateSearchValuesStatements(*values))
                Run(transaction, statement);
        Run(transaction, CreateSearchValuesTriggerStatement());
        CommitWork(&transaction, true);
    }
    QList<const TSearchValues*> unfilled;
    for (const TSearchValues& values : SearchValueTables())
        if (!SearchValuesFilled(transaction, values))
            unfilled << &values;
    if (unfilled.isEmpty())
        return;
    // The mark first: a station that fills at the same moment, or a
    // read-only file, refuses it before any row is read.
    RunUnlessRefused(transaction, [&transaction, &unfilled] {
        for (const TSearchValues* values : unfilled)
            Run(transaction, MarkSearchValuesFilledStatement(*values));
        for (const TSearchValues* values : unfilled)
            Run(transaction, FillSearchValuesStatement(*values));
    });
}

// A read-only file (an archive) is read without them; it records no run.
void AddMissingColumns(TFbTransaction& transaction)
{
    QList<const TAddedColumn*> missing;
    for (const TAddedColumn& column : AddedColumns())
        if (!ColumnExists(transaction, column.Table, column.Column))
            missing << &column;
    if (missing.isEmpty())
        return;
    RunUnlessRefused(transaction, [&transaction, &missing] {
        for (const TAddedColumn* column : missing)
            Run(transaction, column->Statement());
    });
}

// The idle indexes of an older database that are still active.
QStringList ActiveIdleIndexes(TFbTransaction& transaction)
{
    TFbStatement query(transaction,
        QStringLiteral("SELECT 1 FROM RDB$INDICES WHERE (RDB$INDEX_NAME = :name) AND (COALESCE(RDB$INDEX_INACTIVE, 0) = 0)"));
    QStringList active;
    for (const QString& index : IdleIndexes()) {
        query.SetParam(QStringLiteral("name"), index);
        query.Execute();
        if (query.Fetch())
            active << index;
        query.Close();
    }
    return active;
}

// Stations that open an older server database at one moment change the
// same index rows; a read-only file keeps its indexes as they are.
void DeactivateIdleIndexes(TFbTransaction& transaction)
{
    const QStringList active = ActiveIdleIndexes(transaction);
    if (active.isEmpty())
        return;
    RunUnlessRefused(transaction, [&transaction, &active] {
        for (const QString& index : active)
            Run(transaction, DeactivateIndexStatement(index));
    });
}

} // namespace

TDbVersioning::TDbVersioning(IDbUserInterface& ui)
    : FUi(ui)
{
}

std::optional<int64_t> TDbVersioning::CheckDatabaseVersion(TFbTransaction& transaction)
{
    std::optional<int64_t> upgradedFrom;
    try {
        upgradedFrom = UpgradeSchema(transaction);
    } catch (...) {
        CommitWork(&transaction, true);
        throw;
    }
    CommitWork(&transaction, true);
    return upgradedFrom;
}

std::optional<int64_t> TDbVersioning::UpgradeSchema(TFbTransaction& transaction)
{
    if (!TableExists(transaction, QStringLiteral("DB_INFORMATION")))
        CreateDbInformation(transaction);
    if (!TableExists(transaction, QStringLiteral("TMP_SPECTRUM")))
        CreateTmpSpectrumAndBody(transaction);
    bool found = false;
    if (ReadVersion(transaction, QStringLiteral("SELECT hodnota FROM db_information WHERE (nazev='DB_PROG_VERZE')"), &found) <= 1)
        ProbeOldColumns(transaction);
    int64_t version = ReadVersion(
        transaction, QStringLiteral("SELECT hodnota FROM db_information WHERE (nazev = 'DB_PROG_VERZE')"), &found);
    // No upgrade step knows a version below 1 or one that is not a number.
    if (!found || version < 1) {
        const QString text = TrText(QStringLiteral("Při kontrole databáze došlo k chybě!"));
        WriteErrorLogQuietly(text);
        FUi.ShowMessage(mtError, text);
        return std::nullopt;
    }
    std::optional<int64_t> upgradedFrom;
    if (version < 4)
        upgradedFrom = version;
    while (version < 4) {
        if (version <= 2) {
            AddNameColumns(transaction);
            version = 3;
        } else {
            CreateVendorTable(transaction);
            version = 4;
        }
        WriteSchemaVersion(transaction, version);
    }
    // Added beside the version steps, so that no other installation sees a
    // schema version it does not know; stored rows stay as they were written.
    for (const TAddedIndex& index : AddedIndexes())
        if (!IndexExists(transaction, index.Name))
            Run(transaction, index.Statement);
    AddMissingColumns(transaction);
    AddSearchValues(transaction);
    DeactivateIdleIndexes(transaction);
    return upgradedFrom;
}

int64_t TDbVersioning::IncreaseDbVersion(TFbTransaction& ibtrHlavni)
{
    try {
        for (int attempt = 1; attempt <= kVersionRaiseAttempts; ++attempt) {
            if (const std::optional<int64_t> next = WriteNextDbVersion(ibtrHlavni)) {
                CommitWork(&ibtrHlavni, false);
                return *next;
            }
            // Stations saving into one server database at once raise it
            // together: a fresh snapshot sees the other station's version.
            CommitWork(&ibtrHlavni, true);
        }
        throw TFbError(QStringLiteral("The data version was raised by other connections at every try."));
    } catch (...) {
        CommitWork(&ibtrHlavni, false);
        throw;
    }
}

std::optional<int64_t> TDbVersioning::WriteNextDbVersion(TFbTransaction& transaction)
{
    TFbStatement select(transaction, QStringLiteral("SELECT hodnota FROM db_information WHERE nazev=:nazev"));
    select.SetParam(QStringLiteral("nazev"), QStringLiteral("DB_IMPORT_VERZE"));
    select.Execute();
    int64_t current = 1;
    const bool hasRow = select.Fetch();
    if (hasRow) {
        bool ok = false;
        current = select.AsString(QStringLiteral("hodnota")).trimmed().toLongLong(&ok);
        if (!ok)
            current = -1;
    }
    select.Close();
    const int64_t next = current + 1;
    const QList<std::pair<QString, QString>> values = {
        {QStringLiteral("DATE"), SystemDateText(QDate::currentDate())},
        {QStringLiteral("TIME"), SystemLongTimeText(QTime::currentTime())},
        {QStringLiteral("IP"), ComputerAddressText()},
        {QStringLiteral("PC_NAME"), GetComputerNameText()},
        {QStringLiteral("PC_USER"), GetUserNameText()},
    };
    TFbStatement insert(transaction, QStringLiteral("INSERT INTO db_information (nazev, hodnota) VALUES(:nazev, :hodnota)"));
    auto insertRow = [&](const QString& name, const QString& value) {
        insert.SetParam(QStringLiteral("nazev"), name);
        insert.SetParam(QStringLiteral("hodnota"), value);
        insert.Execute();
    };
    TFbStatement update(transaction, QStringLiteral("UPDATE db_information SET HODNOTA=:hodnota WHERE (NAZEV=:nazev)"));
    auto updateRow = [&](const QString& name, const QString& value) {
        update.SetParam(QStringLiteral("nazev"), name);
        update.SetParam(QStringLiteral("hodnota"), value);
        update.Execute();
    };
    // The version row is written first: when another connection wrote it
    // since this transaction began, this write fails and nothing is written.
    try {
        if (hasRow)
            updateRow(QStringLiteral("DB_IMPORT_VERZE"), QString::number(next));
        else
            insertRow(QStringLiteral("DB_IMPORT_VERZE"), QString::number(next));
    } catch (const TFbError& error) {
        if (error.IsConcurrentWrite() || error.IsKeyConflict())
            return std::nullopt;
        throw;
    }
    if (!hasRow)
        for (const auto& [key, value] : values)
            insertRow(QStringLiteral("LAST_IMPORT_") + key, value);
    for (const auto& [key, value] : values)
        updateRow(QStringLiteral("LAST_IMPORT_") + key, value);
    for (const auto& [key, value] : values)
        insertRow(QStringLiteral("IMPORT_%1_%2").arg(key).arg(current), value);
    return next;
}

QString TDbVersioning::ComputerAddressText()
{
    const QHostInfo info = QHostInfo::fromName(QHostInfo::localHostName());
    const QList<QHostAddress> addresses = info.addresses();
    return addresses.isEmpty() ? QString() : addresses.last().toString();
}
