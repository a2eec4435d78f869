#pragma once

#include "core/DeviceRecords.h"

#include <QString>
#include <cstdint>
#include <vector>

// The database side of the live table. Each write is done whole or not at
// all (a failure throws std::exception and leaves nothing behind); the writes
// become durable together at CommitCycle.
class IDevicePersistence
{
public:
    virtual ~IDevicePersistence() = default;

    // Stores a new entry (or ties it to a stored row): sets its DbID and
    // RefDbID, and DbSaved once the row is committed. While the database is
    // out of reach nothing happens and DbSaved stays false.
    virtual void SaveNewArrayDeviceToDatabase(TScanRlanDevice& device) = 0;
    // Writes the entry's buffered observations; the caller clears the buffer.
    virtual void SaveRlanRecordsToDatabase(const TScanRlanDevice& device) = 0;
    // Writes the entry's best values to its row, but only where the stored
    // level is lower.
    virtual void ImproveDeviceRow(const TScanRlanDevice& device) = 0;
    // Hands over an entry not heard for a while, its buffer written: a
    // writer that stores the run as it goes moves the entry's rows into the
    // run's measurement now. False when it does not (the end of the run
    // stores it).
    virtual bool StoreIdleDevice(const TScanRlanDevice&) { return false; }
    // Makes every write since the last call durable. On a failure none of
    // them is kept and the error is raised. A writer that works in the
    // background returns the keys of entries whose rows did not make it in
    // the cycles it finished meanwhile: they are stored again when heard.
    virtual std::vector<int64_t> CommitCycle() = 0;
    // Maker name by MAC prefix; empty when unknown.
    virtual QString GetMacVendor(const QString& mac) = 0;
    // False while the database is out of reach: the caller keeps its writes.
    virtual bool Available() const { return true; }
};
