/*
 * Builds a language database with Firebird's `isql-fb` tool instead of the engine under test. This
 * gives tests a file whose layout does not depend on that engine. `WriteLngWithIsql` writes one
 * SQL script that creates the database, its DATA and INFO tables, one INFO row with the language
 * name and one DATA row per given row. It then runs the script and reports the tool's combined
 * output.
 */
#include "IsqlLngFile.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Doubles each single quote, so `it's` becomes `'it''s'`.
QString Literal(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}
} // namespace

TIsqlRow IsqlRow(const char* form, const char* component, const char* property, const char* original,
    const char* translated)
{
    return TIsqlRow { QString::fromUtf8(form), QString::fromUtf8(component), QString::fromUtf8(property),
        QString::fromUtf8(original), QString::fromUtf8(translated) };
}

bool WriteLngWithIsql(const QString& path, const QString& lngName, const QList<TIsqlRow>& rows, QString* output)
{
    // A single multi-argument `arg` call fills the placeholders. A `%` inside the path or the
    // language name is therefore not substituted again.
    QString script = QStringLiteral(
        "CREATE DATABASE %1 USER 'SYSDBA' PASSWORD 'lockerbox' PAGE_SIZE 4096 DEFAULT CHARACTER SET WIN1250;\n"
        "CREATE GENERATOR GEN_DATA_ID;\n"
        "CREATE GENERATOR GEN_INFO_ID;\n"
        "CREATE TABLE DATA ( ID BIGINT NOT NULL, UPD_TS TIMESTAMP NOT NULL, FORMFRAME_NAME VARCHAR(2000) NOT NULL "
        "COLLATE WIN1250, COMPONENT_NAME VARCHAR(2000) NOT NULL COLLATE WIN1250, CLASS_NAME VARCHAR(2000) NOT NULL "
        "COLLATE WIN1250, PROPERTY_NAME VARCHAR(2000) NOT NULL COLLATE WIN1250, VALUE_ORIGINAL VARCHAR(2000) NOT "
        "NULL COLLATE WIN1250, ORIGINAL_CHANGED INTEGER NOT NULL, VALUE_TRANSLATED VARCHAR(2000) NOT NULL COLLATE "
        "WIN1250 );\n"
        "CREATE TABLE INFO ( ID BIGINT NOT NULL, UPD_TS TIMESTAMP NOT NULL, NAME VARCHAR(100) NOT NULL COLLATE "
        "WIN1250, PIC BLOB SUB_TYPE 0 SEGMENT SIZE 1024 );\n"
        "COMMIT;\n"
        "INSERT INTO INFO VALUES (GEN_ID(GEN_INFO_ID, 1), CURRENT_TIMESTAMP, %2, NULL);\n")
                         .arg(Literal(path), Literal(lngName));
    // CLASS_NAME is always empty and ORIGINAL_CHANGED is always 0.
    for (const TIsqlRow& row : rows)
        script += QStringLiteral("INSERT INTO DATA VALUES (GEN_ID(GEN_DATA_ID, 1), CURRENT_TIMESTAMP, %1, %2, "
                                 "'', %3, %4, 0, %5);\n")
                      .arg(Literal(row.Form), Literal(row.Component), Literal(row.Property), Literal(row.Original),
                          Literal(row.Translated));
    script += QStringLiteral("COMMIT;\nEXIT;\n");
    // The temporary folder and script are removed when this function returns, after `isql-fb` has
    // finished or timed out.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("make.sql")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(script.toUtf8());
    // Closing the file flushes the script before the tool opens it.
    file.close();
    QProcess isql;
    isql.setProcessChannelMode(QProcess::MergedChannels);
    // `-b` stops at the first error and `-ch UTF8` matches the UTF-8 bytes written above. The
    // database itself stores WIN1250 text.
    isql.start(QStringLiteral("isql-fb"), { QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-ch"),
                                              QStringLiteral("UTF8"), QStringLiteral("-i"), file.fileName() });
    // Nothing comes on standard input: isql must not wait there.
    isql.closeWriteChannel();
    // Waits up to 60 s; a timeout makes the result false.
    const bool done = isql.waitForFinished(60000);
    *output = QString::fromLocal8Bit(isql.readAll());
    // Success needs a normal exit with code 0. A crash, timeout or SQL error returns false with
    // the output kept.
    return done && isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0;
}
