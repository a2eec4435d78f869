/*
 * Batches observation inserts into one prepared EXECUTE BLOCK with kRows slots. BlockSql writes a
 * typed input parameter for each slot and column, plus one guarded INSERT per slot. Add fills the
 * next slot's parameters by position and runs the block when all 32 slots are full. Flush runs a
 * partial block after nulling the mac_id of the unused slots, so their INSERTs are skipped.
 */
#include "database/ObservationBlockInsert.h"

#include "database/ObservationRowSql.h"
#include "database/fb/FbStatement.h"

#include <QStringList>

namespace {

// EXECUTE BLOCK (c0_0 TYPE OF COLUMN t.mac_id = :c0_0, ...) AS BEGIN
//   IF (c0_0 IS NOT NULL) THEN INSERT INTO t (...) VALUES (:c0_0, ...); ... END
// A row whose MAC_ID is NULL is an empty slot of the block.
QString BlockSql(const QString& table)
{
    QStringList parameters;
    QStringList inserts;
    QStringList columns;
    for (const char* column : kObservationColumnNames)
        columns << QString::fromLatin1(column);
    for (int row = 0; row < TObservationBlockInsert::kRows; ++row) {
        QStringList values;
        for (int column = 0; column < kObservationColumnCount; ++column) {
            // Parameter c<row>_<column>; for example, c3_0 is the mac_id of slot 3. SetParamAt
            // reaches them row-major as row * kObservationColumnCount + column, the order in which
            // they are appended here.
            const QString name = QStringLiteral("c%1_%2").arg(row).arg(column);
            // TYPE OF COLUMN gives each parameter its column's own type, so the named table must
            // have every observation column.
            parameters << QStringLiteral("%1 TYPE OF COLUMN %2.%3 = :%1").arg(name, table, columns[column]);
            values << QLatin1Char(':') + name;
        }
        inserts << QStringLiteral("IF (c%1_0 IS NOT NULL) THEN INSERT INTO %2 (%3) VALUES (%4);")
                       .arg(row)
                       .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
    }
    return QStringLiteral("EXECUTE BLOCK (%1) AS BEGIN %2 END")
        .arg(parameters.join(QStringLiteral(", ")), inserts.join(QLatin1Char(' ')));
}

} // namespace

TObservationBlockInsert::TObservationBlockInsert(TFbTransaction& transaction, const QString& table)
    : FStatement(std::make_unique<TFbStatement>(transaction, BlockSql(table)))
{
}

TObservationBlockInsert::~TObservationBlockInsert() = default;

void TObservationBlockInsert::Add(int64_t macId, const TObservationRow& row)
{
    const auto values = ObservationValues(macId, row);
    for (int column = 0; column < kObservationColumnCount; ++column)
        FStatement->SetParamAt(
            FWaiting * kObservationColumnCount + column, values[static_cast<size_t>(column)]);
    // The 32nd Add executes at once, so FWaiting is back at 0 afterwards.
    if (++FWaiting == kRows)
        Flush();
}

void TObservationBlockInsert::Flush()
{
    if (FWaiting == 0)
        return;
    // Only the mac_id of an empty slot is nulled. Its other parameters may still hold an earlier
    // block's values, which the slot's IF skips.
    for (int slot = FWaiting; slot < kRows; ++slot)
        FStatement->SetParamAt(slot * kObservationColumnCount, QVariant());
    // FWaiting is reset before Execute, so an exception from Execute still drops the waiting rows.
    FWaiting = 0;
    FStatement->Execute();
}

bool TObservationBlockInsert::IsPrepared() const
{
    return FStatement->IsPrepared();
}
