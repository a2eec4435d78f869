/*
 * Reads and writes language files, databases reached through the TFb wrappers. Each has a DATA
 * table of original and translated texts and an INFO row holding the language name and a 16x16
 * icon. Every public function attaches on its own, runs its statements in one transaction and
 * commits. CreateLngFile builds the schema and fills it. AddRows merges rows into DATA, and
 * ReadLngPage pages and searches DATA. EditRow serves the per-row edits, and LngContentChecksum
 * hashes the whole content.
 */
#include "LngFiles.h"

#include "database/fb/FbAttachment.h"
#include "database/fb/FbStatement.h"
#include "database/fb/FbTransaction.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QDateTime>
#include <QSet>

namespace {

// Matches the VARCHAR(2000) text columns of kSchema; Cut shortens longer texts instead of letting
// them fail.
constexpr qsizetype kTextColumnSize = 2000;
// Matches NAME VARCHAR(100) of the INFO table.
constexpr qsizetype kNameColumnSize = 100;
// LngIcon accepts only images of exactly this width and height.
constexpr int kIconSize = 16;

// Run in this order: the generators must exist before the triggers that call GEN_ID on them. Each
// trigger fills ID only when an insert leaves it NULL.
const char* const kSchema[] = {
    "CREATE GENERATOR GEN_DATA_ID;",
    "CREATE GENERATOR GEN_INFO_ID;",
    "CREATE TABLE DATA ( ID BIGINT NOT NULL, UPD_TS TIMESTAMP NOT NULL, FORMFRAME_NAME VARCHAR(2000) NOT NULL "
    "COLLATE WIN1250, COMPONENT_NAME VARCHAR(2000) NOT NULL COLLATE WIN1250, CLASS_NAME VARCHAR(2000) NOT NULL "
    "COLLATE WIN1250, PROPERTY_NAME VARCHAR(2000) NOT NULL COLLATE WIN1250, VALUE_ORIGINAL VARCHAR(2000) NOT NULL "
    "COLLATE WIN1250, ORIGINAL_CHANGED INTEGER NOT NULL, VALUE_TRANSLATED VARCHAR(2000) NOT NULL COLLATE WIN1250 );",
    "CREATE TABLE INFO ( ID BIGINT NOT NULL, UPD_TS TIMESTAMP NOT NULL, NAME VARCHAR(100) NOT NULL COLLATE "
    "WIN1250, PIC BLOB SUB_TYPE 0 SEGMENT SIZE 1024 );",
    "ALTER TABLE DATA ADD CONSTRAINT PK_DATA PRIMARY KEY (ID);",
    "ALTER TABLE INFO ADD CONSTRAINT PK_INFO PRIMARY KEY (ID);",
    "CREATE OR ALTER TRIGGER DATA_BI FOR DATA ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN "
    "NEW.ID = GEN_ID(GEN_DATA_ID,1); END",
    "CREATE OR ALTER TRIGGER INFO_BI FOR INFO ACTIVE BEFORE INSERT POSITION 0 AS BEGIN IF (NEW.ID IS NULL) THEN "
    "NEW.ID = GEN_ID(GEN_INFO_ID,1); END",
};

QString Cut(const QString& text, qsizetype size = kTextColumnSize)
{
    return text.left(size);
}

QByteArray IconBytes(const QImage& icon)
{
    // A null image gives empty bytes, which callers store as NULL.
    if (icon.isNull())
        return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Stored as BMP; LngIcon reads it back with QImage::fromData.
    icon.save(&buffer, "BMP");
    return bytes;
}

void AddRows(TFbTransaction& transaction, const TLngDataList& rows)
{
    // Three branches are joined with union all. A non-constant row matches by form, component,
    // class and property together. A constant matches by a non-empty property name, and also by
    // its original text. The same ID can come back from both constant branches.
    TFbStatement find(transaction,
        QStringLiteral("select first 1 dt.id from data dt where (   dt.formframe_name = :formframe_name   and "
                       "dt.component_name = :component_name   and dt.class_name = :class_name   and "
                       "dt.property_name = :property_name   and :is_constant = 0 )  union all  select dt.id from "
                       "data dt where (:is_constant = 1)   and (dt.property_name = :property_name)   and "
                       "(dt.property_name <> '')  union all  select dt.id from data dt where (:is_constant = 1)   "
                       "and (dt.value_original = :value_original)"));
    TFbStatement update(transaction,
        QStringLiteral("update data set value_original = :value_original,   original_changed = :original_changed,   "
                       "upd_ts = cast('now' as timestamp) where id = :id"));
    TFbStatement insert(transaction,
        QStringLiteral("insert into data (formframe_name, component_name, class_name, property_name, "
                       "value_original, original_changed, value_translated, upd_ts) values(:formframe_name, "
                       ":component_name, :class_name, :property_name, :value_original, :original_changed, "
                       ":value_translated, :upd_ts)"));
    for (const TLngData& row : rows) {
        // Rows without an original text are never stored.
        if (row.Value_Original.isEmpty())
            continue;
        find.SetParam(QStringLiteral("formframe_name"), Cut(row.FormFrame_Name));
        find.SetParam(QStringLiteral("component_name"), Cut(row.Component_Name));
        find.SetParam(QStringLiteral("class_name"), Cut(row.Class_Name));
        find.SetParam(QStringLiteral("property_name"), Cut(row.Property_Name));
        find.SetParam(QStringLiteral("value_original"), Cut(row.Value_Original));
        // Any IsConstant other than 1 counts as 0.
        find.SetParam(QStringLiteral("is_constant"), row.IsConstant == 1 ? 1 : 0);
        find.Execute();
        // A named text row is found by its name and by its text: one row.
        QSet<qint64> ids;
        while (find.Fetch())
            ids.insert(find.AsInt64(QStringLiteral("id")));
        // Exactly one distinct ID updates that row's original and flag and keeps its translation.
        // None or several IDs add a new row. For example, a constant whose name matches row 7 and
        // whose text matches row 9 gives {7, 9}, so a new row is inserted.
        if (ids.size() == 1) {
            update.SetParam(QStringLiteral("value_original"), Cut(row.Value_Original));
            update.SetParam(QStringLiteral("original_changed"), row.Original_Changed ? 1 : 0);
            update.SetParam(QStringLiteral("id"), *ids.cbegin());
            update.Execute();
            continue;
        }
        insert.SetParam(QStringLiteral("formframe_name"), Cut(row.FormFrame_Name));
        insert.SetParam(QStringLiteral("component_name"), Cut(row.Component_Name));
        insert.SetParam(QStringLiteral("class_name"), Cut(row.Class_Name));
        insert.SetParam(QStringLiteral("property_name"), Cut(row.Property_Name));
        insert.SetParam(QStringLiteral("value_original"), Cut(row.Value_Original));
        insert.SetParam(QStringLiteral("original_changed"), row.Original_Changed ? 1 : 0);
        insert.SetParam(QStringLiteral("value_translated"), Cut(row.Value_Translated));
        // New rows take the client's clock, while updates take the server's 'now'.
        insert.SetParam(QStringLiteral("upd_ts"), QDateTime::currentDateTime());
        insert.Execute();
    }
}

TLngData RowOf(const TFbStatement& query)
{
    TLngData row;
    row.DbId = query.AsInt64(QStringLiteral("id"));
    row.FormFrame_Name = query.AsString(QStringLiteral("formframe_name"));
    row.Component_Name = query.AsString(QStringLiteral("component_name"));
    row.Class_Name = query.AsString(QStringLiteral("class_name"));
    row.Property_Name = query.AsString(QStringLiteral("property_name"));
    row.Value_Original = query.AsString(QStringLiteral("value_original"));
    row.Original_Changed = query.AsInt(QStringLiteral("original_changed")) != 0;
    row.Value_Translated = query.AsString(QStringLiteral("value_translated"));
    // Carried as ISO text; LngContentChecksum hashes it in this form.
    row.LastChange = query.AsDateTime(QStringLiteral("upd_ts")).toString(Qt::ISODate);
    // Not stored in the table: a row without a form name counts as a constant.
    row.IsConstant = row.FormFrame_Name.isEmpty() ? 1 : 0;
    return row;
}

// Runs one statement on a row of the file and commits; false when no row has that ID.
bool EditRow(const TFbConnectParams& params, const QString& sql, const QVariantMap& values)
{
    TFbAttachment attachment;
    attachment.Attach(params);
    TFbTransaction transaction(attachment);
    transaction.Start();
    // The ID is checked first so the caller learns whether it exists; the transaction is committed
    // either way.
    TFbStatement exists(transaction, QStringLiteral("select count(*) as pocet from data where id = :id"));
    exists.SetParam(QStringLiteral("id"), values.value(QStringLiteral("id")));
    exists.Execute();
    const bool found = exists.Fetch() && exists.AsInt(QStringLiteral("pocet")) > 0;
    exists.Close();
    if (found) {
        TFbStatement edit(transaction, sql);
        for (auto value = values.cbegin(); value != values.cend(); ++value)
            edit.SetParam(value.key(), value.value());
        edit.Execute();
    }
    transaction.Commit();
    return found;
}

// A LIKE pattern that finds the text itself anywhere: its own "%", "_" and
// "\" are escaped.
QString ContainsPattern(const QString& text)
{
    QString escaped;
    // Upper case matches the UPPER(column) of ReadLngPage, and "\" is the escape character its
    // LIKE declares. "50%" becomes "%50\%%".
    for (const QChar c : text.toUpper()) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

} // namespace

QImage LngIcon(const QByteArray& data)
{
    const QImage icon = QImage::fromData(data);
    // Unreadable data or any other size gives a null image.
    if (icon.width() != kIconSize || icon.height() != kIconSize)
        return {};
    return icon;
}

TLngFile ReadLngInfo(const TFbConnectParams& params)
{
    TFbAttachment attachment;
    attachment.Attach(params);
    TFbTransaction transaction(attachment);
    transaction.Start();
    // Of several INFO rows, only the one with the lowest ID counts.
    TFbStatement query(transaction, QStringLiteral("select first 1 name, pic from info order by id"));
    query.Execute();
    TLngFile file;
    // The path is set even when INFO has no row; the name and icon then stay empty.
    file.LngPath = params.Database;
    if (query.Fetch()) {
        file.LngName = query.AsString(QStringLiteral("name"));
        file.LngBmp = LngIcon(query.AsBytes(QStringLiteral("pic")));
    }
    query.Close();
    transaction.Commit();
    return file;
}

QByteArray LngContentChecksum(const QString& path)
{
    QByteArray content;
    QDataStream out(&content, QIODevice::WriteOnly);
    // Any std::exception from opening or reading gives an empty result instead of a hash.
    try {
        // The embedded engine asks for no password.
        const TFbConnectParams params { path, QStringLiteral("SYSDBA"), QString() };
        const TLngFile info = ReadLngInfo(params);
        // The name, the icon and every field of every row, in ID order, feed the hash, so a change
        // to any of them changes the hex SHA-256.
        out << info.LngName << info.LngBmp;
        for (const TLngData& row : ReadLngRows(params))
            out << row.DbId << row.FormFrame_Name << row.Component_Name << row.Class_Name << row.Property_Name
                << row.Value_Original << row.Original_Changed << row.Value_Translated << row.LastChange;
    } catch (const std::exception&) {
        return {};
    }
    return QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex();
}

TLngDataList ReadLngRows(const TFbConnectParams& params)
{
    TFbAttachment attachment;
    attachment.Attach(params);
    TFbTransaction transaction(attachment);
    transaction.Start();
    TFbStatement query(transaction,
        QStringLiteral(
            "select id, formframe_name, component_name, class_name, property_name, value_original, "
            "original_changed, value_translated, upd_ts from data order by id"));
    query.Execute();
    TLngDataList rows;
    while (query.Fetch())
        rows.append(RowOf(query));
    // Rows come in ID order, which LngContentChecksum relies on for a stable hash.
    transaction.Commit();
    return rows;
}

void CreateLngFile(const TFbConnectParams& params, const QString& lngName, const QImage& icon,
    const TLngDataList& rows)
{
    TFbAttachment attachment;
    // From here on, any exception drops the new file before it is rethrown.
    attachment.Create(params);
    try {
        TFbTransaction transaction(attachment);
        transaction.Start();
        for (const char* statement : kSchema) {
            // Each schema statement is committed at once, with the transaction kept open for the
            // next one.
            transaction.ExecuteImmediate(QString::fromLatin1(statement));
            // DDL must be committed before later statements can use it.
            transaction.CommitRetaining();
        }
        TFbStatement info(
            transaction, QStringLiteral("insert into info (name, pic, upd_ts) values(:name, :pic, :upd_ts)"));
        info.SetParam(QStringLiteral("name"), Cut(lngName, kNameColumnSize));
        const QByteArray pic = IconBytes(icon);
        // An empty icon is stored as NULL, not as an empty blob.
        info.SetParam(QStringLiteral("pic"), pic.isEmpty() ? QVariant() : QVariant(pic));
        info.SetParam(QStringLiteral("upd_ts"), QDateTime::currentDateTime());
        info.Execute();
        // Rows go through AddRows, so a later row with the same key as an earlier one updates it
        // instead of adding a second row.
        AddRows(transaction, rows);
        transaction.Commit();
    } catch (...) {
        // A half-made file would be listed as a language.
        attachment.Drop();
        throw;
    }
}

void SaveLngRows(const TFbConnectParams& params, const TLngDataList& rows)
{
    TFbAttachment attachment;
    attachment.Attach(params);
    TFbTransaction transaction(attachment);
    transaction.Start();
    AddRows(transaction, rows);
    transaction.Commit();
}

void ChangeLngInfo(const TFbConnectParams& params, const QString& lngName, const QImage* icon)
{
    TFbAttachment attachment;
    attachment.Attach(params);
    TFbTransaction transaction(attachment);
    transaction.Start();
    TFbStatement first(transaction, QStringLiteral("select first 1 id from info order by id"));
    first.Execute();
    // With no INFO row, one is inserted with whatever name and icon are given, even empty ones.
    if (!first.Fetch()) {
        first.Close();
        TFbStatement info(
            transaction, QStringLiteral("insert into info (name, pic, upd_ts) values(:name, :pic, :upd_ts)"));
        info.SetParam(QStringLiteral("name"), Cut(lngName, kNameColumnSize));
        const QByteArray pic = icon ? IconBytes(*icon) : QByteArray();
        info.SetParam(QStringLiteral("pic"), pic.isEmpty() ? QVariant() : QVariant(pic));
        info.SetParam(QStringLiteral("upd_ts"), QDateTime::currentDateTime());
        info.Execute();
        transaction.Commit();
        return;
    }
    const qint64 id = first.AsInt64(QStringLiteral("id"));
    first.Close();
    // An empty name leaves the stored name unchanged.
    if (!lngName.isEmpty()) {
        TFbStatement name(
            transaction, QStringLiteral("update info set name = :name, upd_ts = :upd_ts where id = :id"));
        name.SetParam(QStringLiteral("name"), Cut(lngName, kNameColumnSize));
        name.SetParam(QStringLiteral("upd_ts"), QDateTime::currentDateTime());
        name.SetParam(QStringLiteral("id"), id);
        name.Execute();
    }
    // A null pointer leaves the picture unchanged; a pointer to a null image sets it to NULL.
    if (icon) {
        TFbStatement pic(
            transaction, QStringLiteral("update info set pic = :pic, upd_ts = :upd_ts where id = :id"));
        const QByteArray bytes = IconBytes(*icon);
        pic.SetParam(QStringLiteral("pic"), bytes.isEmpty() ? QVariant() : QVariant(bytes));
        pic.SetParam(QStringLiteral("upd_ts"), QDateTime::currentDateTime());
        pic.SetParam(QStringLiteral("id"), id);
        pic.Execute();
    }
    transaction.Commit();
}

qint64 ReadLngPage(
    const TFbConnectParams& params, int page, int rowsPerPage, const QString& search, TLngDataList& rows)
{
    TFbAttachment attachment;
    attachment.Attach(params);
    TFbTransaction transaction(attachment);
    transaction.Start();
    QString filter;
    // One :text parameter serves all five column tests.
    if (!search.isEmpty()) {
        QStringList tests;
        for (const char* column :
            { "value_original", "value_translated", "component_name", "class_name", "property_name" })
            tests << QStringLiteral("(UPPER(%1) like :text escape '\\')").arg(QLatin1String(column));
        filter = QStringLiteral(" where ") + tests.join(QStringLiteral(" or "));
    }
    TFbStatement count(transaction, QStringLiteral("select count(*) as pocet from data dt") + filter);
    if (!filter.isEmpty())
        count.SetParam(QStringLiteral("text"), ContainsPattern(search));
    count.Execute();
    // The total counts every matching row, not only those of the page.
    const qint64 total = count.Fetch() ? count.AsInt64(QStringLiteral("pocet")) : 0;
    count.Close();
    // Page and size are numbers of our own, never outside text.
    const int size = qMax(rowsPerPage, 1);
    const qint64 skip = qint64(qMax(page, 1) - 1) * size;
    // first and skip are written into the SQL as numbers; the search text stays a bound parameter.
    // The newest changes come first.
    TFbStatement query(transaction,
        QStringLiteral("select first %1 skip %2 dt.* from data dt").arg(size).arg(skip) + filter
            + QStringLiteral(" order by dt.upd_ts desc, dt.formframe_name asc, dt.component_name asc, "
                             "dt.value_original asc"));
    if (!filter.isEmpty())
        query.SetParam(QStringLiteral("text"), ContainsPattern(search));
    query.Execute();
    while (query.Fetch())
        rows.append(RowOf(query));
    transaction.Commit();
    return total;
}

bool EraseLngTranslation(const TFbConnectParams& params, qint64 id)
{
    return EditRow(params,
        QStringLiteral("update data set value_translated = :value_translated where id = :id"),
        { { QStringLiteral("id"), id }, { QStringLiteral("value_translated"), QString() } });
}

bool DeleteLngRow(const TFbConnectParams& params, qint64 id)
{
    return EditRow(
        params, QStringLiteral("delete from data where id = :id"), { { QStringLiteral("id"), id } });
}

bool SaveLngTranslation(
    const TFbConnectParams& params, qint64 id, const QString& original, const QString& translation)
{
    // Saving clears the changed flag and stamps the row with the server's time.
    return EditRow(params,
        QStringLiteral(
            "update data set value_translated = :value_translated, value_original = :value_original, "
            "original_changed = 0, upd_ts = cast('now' as timestamp) where id = :id"),
        { { QStringLiteral("id"), id }, { QStringLiteral("value_original"), Cut(original) },
            { QStringLiteral("value_translated"), Cut(translation) } });
}
