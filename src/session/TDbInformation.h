#pragma once

#include <QString>
#include <cstdint>

class TFbTransaction;

// What the About box tells of the main database, read on the main
// transaction (committed retaining after each read). Database errors are
// raised.
class TDbInformation
{
public:
    explicit TDbInformation(TFbTransaction& ibtrHlavni);

    // The value of a db_information row; the fallback when it is missing.
    QString Value(const QString& nazev, const QString& fallback);
    int64_t MeasurementCount();
    int64_t DeviceCount();
    int64_t UniqueDeviceCount();
    int64_t RecordCount();

    // A count with the user's thousands separators.
    static QString CountText(int64_t count);

private:
    int64_t Count(const QString& sql, const QString& column);

    TFbTransaction& FTransaction;
};
