#pragma once

#include <QString>

// What the settings dialog asks of the main window that opened it.
class INastChovHost
{
public:
    virtual ~INastChovHost() = default;
    // A scan or snooper run is going on.
    virtual bool MeasurementInProgress() const = 0;
    // Stops the run under way and waits, for a bounded time, until the
    // scanner has left it; false when it did not stop in that time.
    virtual bool StopMeasurement() = 0;
    // The database "address:name" answers on its server.
    virtual bool DbOnServerExists(const QString& database) = 0;
};
