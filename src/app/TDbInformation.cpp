/*
 * Reads single facts about the database on the main transaction it is given: a named value from
 * db_information and the row counts of four tables. Value and Count each run one statement, read
 * only the first row, and commit the transaction both after success and when the statement throws,
 * rethrowing the error. The count methods only pass their SQL and result column name to Count.
 */
#include "TDbInformation.h"

#include "database/DbWork.h"
#include "database/fb/FbStatement.h"

#include <QLocale>

TDbInformation::TDbInformation(TFbTransaction& ibtrHlavni)
    : FTransaction(ibtrHlavni)
{
}

// Returns fallback when no row has that name or when its hodnota is NULL.
QString TDbInformation::Value(const QString& nazev, const QString& fallback)
{
    QString value = fallback;
    try {
        TFbStatement query(
            FTransaction, QStringLiteral("SELECT hodnota FROM db_information WHERE (nazev=:nazev)"));
        query.SetParam(QStringLiteral("nazev"), nazev);
        query.Execute();
        if (query.Fetch() && !query.IsNull(QStringLiteral("hodnota")))
            value = query.AsString(QStringLiteral("hodnota"));
        query.Close();
    } catch (...) {
        CommitWork(&FTransaction, false);
        throw;
    }
    CommitWork(&FTransaction, false);
    return value;
}

int64_t TDbInformation::Count(const QString& sql, const QString& column)
{
    int64_t count = 0;
    try {
        TFbStatement query(FTransaction, sql);
        query.Execute();
        if (query.Fetch())
            count = query.AsInt64(column);
        query.Close();
    } catch (...) {
        CommitWork(&FTransaction, false);
        throw;
    }
    CommitWork(&FTransaction, false);
    return count;
}

int64_t TDbInformation::MeasurementCount()
{
    return Count(QStringLiteral("SELECT COUNT(*) AS pocet FROM mereni"), QStringLiteral("pocet"));
}

int64_t TDbInformation::DeviceCount()
{
    return Count(QStringLiteral("SELECT COUNT(*) as celkem FROM seznam"), QStringLiteral("celkem"));
}

int64_t TDbInformation::UniqueDeviceCount()
{
    // Counts groups, so each distinct MAC counts once: three rows of one MAC and one row of
    // another give 2.
    return Count(
        QStringLiteral("SELECT COUNT(*) as celkem FROM (SELECT COUNT(*) AS pocet FROM seznam GROUP BY mac)"),
        QStringLiteral("celkem"));
}

int64_t TDbInformation::RecordCount()
{
    return Count(QStringLiteral("SELECT COUNT(*) AS pocet FROM zaznamy"), QStringLiteral("pocet"));
}

QString TDbInformation::CountText(int64_t count)
{
    // Uses the current locale's digit grouping.
    return QLocale().toString(static_cast<qlonglong>(count));
}
