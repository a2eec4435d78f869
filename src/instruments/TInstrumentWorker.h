#pragma once

#include <QString>

// What a supervisor asks of an instrument's worker, whatever the worker reads
// from (a serial port, a gpsd socket). The setup text is the instrument's own
// text in the settings; each kind of worker reads its own form of it.
class TInstrumentWorker
{
public:
    virtual ~TInstrumentWorker() = default;

    // Lets the worker begin (it is created suspended).
    virtual void Start() = 0;
    // Asks the worker to end; IsRunning turns false once it has.
    virtual void Terminate() = 0;
    virtual bool IsRunning() const = 0;
    // The source is open and delivers.
    virtual bool Connected() const = 0;

    // The setup text names a source at all.
    virtual bool SourceConfigured(const QString& setupText) const = 0;
    // The named source can be tried now (a serial port this machine has).
    virtual bool SourcePresent(const QString& setupText) const = 0;
    // Opens the named source, closing the open one first. Connected tells the
    // outcome at once when OpensAtOnce; else the worker tells it later in
    // its own status (a network peer answers when it answers).
    virtual void Open(const QString& setupText) = 0;
    virtual void Close() = 0;
    virtual bool OpensAtOnce() const { return true; }
};
