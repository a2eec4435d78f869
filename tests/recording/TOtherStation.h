#pragma once

#include "FakeDbUi.h"
#include "database/TDbConnection.h"
#include "database/TMeasurementStore.h"

#include <QStringList>
#include <cstdint>

class TNastaveni;

// Another program's view of the database: what is committed, and whether a
// run is marked in progress.
class TOtherStation
{
public:
    explicit TOtherStation(TNastaveni& settings);

    // The column "n" of the query's first row.
    int64_t Count(const QString& sql);
    bool SeesRun() { return FStore.RunInProgressElsewhere(); }
    // Every stored device and observation as a line of its values, sorted;
    // keys left out, as they depend on the order of the work, and the
    // moments, which the computer's clock stamps.
    QStringList StoredRows();
    QStringList MeasurementNames();

private:
    void Read(const QString& sql, const QString& kind, QStringList& rows);

    FakeDbUi FUi;
    TDbConnection FConnection;
    TMeasurementStore FStore { FConnection };
};
