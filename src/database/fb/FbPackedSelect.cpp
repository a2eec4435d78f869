/*
 * Assembles the text of the packed EXECUTE BLOCK. Each input "name TYPE" becomes a header
 * parameter, and the outputs are PACKED followed by perRow numbered copies of every column. Each
 * group gets one FETCH. When the cursor runs dry, that FETCH returns a partly filled row if any
 * group was filled, then leaves the loop.
 */
#include "database/fb/FbPackedSelect.h"

QString PackedSelectSql(
    const QStringList& inputs, const QList<TFbPackedColumn>& columns, const QString& select, int perRow)
{
    QStringList parameters;
    for (const QString& input : inputs)
        parameters << QStringLiteral("%1 = :%2").arg(input, input.section(u' ', 0, 0));
    QStringList outputs = { QStringLiteral("packed INTEGER") };
    QStringList fetches;
    for (int group = 0; group < perRow; ++group) {
        QStringList targets;
        for (const TFbPackedColumn& column : columns) {
            outputs << QStringLiteral("%1%2 %3").arg(column.Name).arg(group).arg(column.Type);
            targets << QStringLiteral(":%1%2").arg(column.Name).arg(group);
        }
        // After each successful fetch, packed is set to the number of groups filled so far. With
        // perRow 3 and 7 rows, the output rows carry packed 3, 3 and 1. With 6 rows the third pass
        // fetches nothing and leaves without suspending.
        fetches << QStringLiteral("FETCH packed_rows INTO %1; "
                                  "IF (ROW_COUNT = 0) THEN BEGIN IF (packed > 0) THEN SUSPEND; LEAVE; END "
                                  "packed = %2;")
                       .arg(targets.join(QStringLiteral(", ")))
                       .arg(group + 1);
    }
    // Without inputs the header is empty, and the block goes straight to RETURNS.
    const QString header
        = parameters.isEmpty() ? QString() : QStringLiteral("(%1) ").arg(parameters.join(u", "));
    return QStringLiteral("EXECUTE BLOCK %1RETURNS (%2) AS DECLARE packed_rows CURSOR FOR (%3); "
                          "BEGIN OPEN packed_rows; "
                          "WHILE (TRUE) DO BEGIN packed = 0; %4 SUSPEND; END "
                          "CLOSE packed_rows; END")
        .arg(header, outputs.join(QStringLiteral(", ")), select, fetches.join(u' '));
}
