#pragma once

#include "browse/BrowseRecords.h"
#include "locate/BearingObservation.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class TDbConnection;

// Stored measurements and their devices on the main transaction (ibtrHlavni):
// the lists of the page "Naměřená data" and their changes. Reads commit
// retaining afterwards; every change is one piece of work that commits
// retaining when it succeeded and is rolled back whole when a statement
// failed, so a delete never leaves a half-deleted measurement or device.
// Database errors are raised as TFbError after the rollback.
class TMeasurementBrowser
{
public:
    explicit TMeasurementBrowser(TDbConnection& connection);

    // As committed now, on a transaction of its own: the main transaction's
    // snapshot misses what runs here and on other stations stored since.
    TMeasurementListState CommittedListState();
    bool MeasurementExists(int64_t MeasID);
    // Newest first, each marked when a run still stores into it.
    std::vector<TMereni> GetMeasList();
    int64_t DeviceCount(int64_t MeasID);
    // Every measurement in the order of GetMeasList, each with its device
    // count, read by one query.
    std::vector<TMeasurementSummary> GetMeasSummaries();
    // The devices of a measurement in key order with their vendors and, unless
    // SpeedUp, their observation counts. onRow gets the number of rows read
    // so far; false stops the loading (the rows read so far are returned).
    std::vector<TZarizeni> GetDeviceList(
        int64_t MeasID, bool SpeedUp, const std::function<bool(int)>& onRow = {});
    // -1 on any failure.
    int64_t GetDeviceMeasCount(int64_t MacID) noexcept;
    // The stored bearings of a MAC: of all measurements, or of the first
    // device of measurement MeasID with that MAC in any letter case (none
    // when the measurement has no such device).
    std::vector<TBearingObservation> BearingsOfMac(const QString& mac, std::optional<int64_t> MeasID);

    // Cascade deletes: spectra and points, observations, device rows, then
    // the measurement row.
    void DeleteMeasFromDb(int64_t MeasID);
    // The device's spectra, points, observations and row; the number of
    // devices its measurement keeps.
    int64_t DeleteDeviceFromDb(int64_t DevID);

    // A device entered by hand (attributes "AB R", no operator, dated now).
    int64_t SaveNewDevice(const TZarizeni& NewDevice, int64_t MeasID, const QString& RadioName);
    // The values a user may edit; the MAC of a stored device never changes.
    void UpdateEditedDevice(const TZarizeni& UpdatedDevice, const QString& NewRadioName);
    QString GetDeviceRadioName(int64_t ID);

    // Dated today on this computer; the name is stored as typed.
    int64_t SaveNewMeasurement(const QString& Nazev);
    void UpdateMeasName(const TMereni& MeasData);
    // A failing query counts as no row.
    bool MeasExists(const QString& Nazev, const QString& Pocitac, const QDate& Datum) noexcept;

private:
    TDbConnection& FConnection;
};
