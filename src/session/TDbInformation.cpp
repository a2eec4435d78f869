/*
 * Reads single values for the About box from the main database on a transaction held by reference.
 * Each public read hands a query to ReadFirstRow, which binds the parameters, runs the query and
 * passes only the first row to a callback. It then commits retaining on the same transaction
 * whether the query succeeded or threw.
 */
#include "TDbInformation.h"

#include "database/DbWork.h"
#include "database/fb/FbStatement.h"

#include <QLocale>
#include <QVariantMap>
#include <functional>

TDbInformation::TDbInformation(TFbTransaction& ibtrHlavni)
    : FTransaction(ibtrHlavni)
{
}

namespace {

// Runs the query and hands its first row, if there is one, to read. The
// transaction is committed retaining afterwards, also after a failure.
void ReadFirstRow(TFbTransaction& transaction, const QString& sql, const QVariantMap& params,
    const std::function<void(const TFbStatement&)>& read)
{
    try {
        TFbStatement query(transaction, sql);
        for (auto param = params.cbegin(); param != params.cend(); ++param)
            query.SetParam(param.key(), param.value());
        query.Execute();
        if (query.Fetch())
            read(query);
        query.Close();
    } catch (...) {
        // By here the statement has left scope, so the commit follows its destruction; the
        // exception then goes on to the caller.
        CommitWork(&transaction, false);
        throw;
    }
    CommitWork(&transaction, false);
}

} // namespace

QString TDbInformation::Value(const QString& nazev, const QString& fallback)
{
    QString value = fallback;
    ReadFirstRow(FTransaction, QStringLiteral("SELECT hodnota FROM db_information WHERE (nazev=:nazev)"),
        { { QStringLiteral("nazev"), nazev } }, [&value](const TFbStatement& row) {
            // A NULL hodnota leaves the fallback, as does a missing row.
            if (!row.IsNull(QStringLiteral("hodnota")))
                value = row.AsString(QStringLiteral("hodnota"));
        });
    return value;
}

int64_t TDbInformation::Count(const QString& sql, const QString& column)
{
    // Stays 0 if the query gives no row.
    int64_t count = 0;
    ReadFirstRow(FTransaction, sql, {}, [&](const TFbStatement& row) { count = row.AsInt64(column); });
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
    // The inner query gives one row per mac value and the outer one counts them: macs A, A, B give
    // 2.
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
    // Uses the default locale: 1234567 becomes "1,234,567" under English settings.
    return QLocale().toString(static_cast<qlonglong>(count));
}
