/*
 * Builds SQL for measurements with at least one tmp_seznam row whose seznam_id is set.
 * RecordingConditionSql puts a given key expression into an EXISTS test. ReadRecordingMeasurements
 * lists those measurements once each, in ascending id order.
 */
#include "database/RecordingSql.h"

#include "database/fb/FbStatement.h"

QString RecordingConditionSql(const QString& key)
{
    // The key is pasted into the text as SQL, for example a column of the outer query, not bound
    // as a parameter.
    return QStringLiteral(
        "EXISTS (SELECT 1 FROM tmp_seznam rec WHERE rec.mereni_id = %1 AND rec.seznam_id IS NOT NULL)")
        .arg(key);
}

std::vector<int64_t> ReadRecordingMeasurements(TFbTransaction& transaction)
{
    TFbStatement query(transaction,
        QStringLiteral(
            "SELECT DISTINCT mereni_id FROM tmp_seznam WHERE seznam_id IS NOT NULL ORDER BY mereni_id"));
    query.Execute();
    std::vector<int64_t> found;
    while (query.Fetch())
        found.push_back(query.AsInt64(QStringLiteral("mereni_id")));
    return found;
}
