#pragma once

#include "TCompassSimulator.h"
#include "TGpsSimulator.h"
#include "TPseudoTerminal.h"
#include "TRotatorSimulator.h"
#include "TSimStateFile.h"

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

enum class TSimInstrument { Gps, Compass, Rotator };

struct TInstrumentSimOptions
{
    bool Gps = true;
    bool Compass = true;
    bool Rotator = true;
    // False: the GPS or compass sends only the lines handed to SendLine.
    bool GpsAutomatic = true;
    bool CompassAutomatic = true;
    TGpsSimOptions GpsOptions;
    TCompassSimOptions CompassOptions;
    TRotatorSimOptions RotatorOptions;
    // Simulated seconds per real second.
    double TimeScale = 1;
    // When set, stable symlinks "gps", "compass" and "rotator" are made there.
    QString LinkDir;
    // When set, what the instruments last reported is kept in this file for
    // the radio simulator (TSimStateFile); it is removed at the end.
    QString StateFile;
};

// The instruments on pseudo-terminals, played on a thread of their own.
// Usable in-process (tests) and by the instrument-sim tool; every method may
// be called from any thread.
class TInstrumentSim
{
public:
    // Throws std::runtime_error when a pseudo-terminal or a link cannot be made.
    explicit TInstrumentSim(const TInstrumentSimOptions& options);
    ~TInstrumentSim();
    TInstrumentSim(const TInstrumentSim&) = delete;
    TInstrumentSim& operator=(const TInstrumentSim&) = delete;

    // The serial port path a program opens; empty for an instrument not played.
    QString PortPath(TSimInstrument instrument) const;
    // The stable symlink, when a link folder was given.
    QString LinkPath(TSimInstrument instrument) const;

    // Sends a line (CR LF appended) as the instrument would.
    void SendLine(TSimInstrument instrument, const QByteArray& line);
    // Closes the instrument's pseudo-terminal under the program reading it.
    void HangUp(TSimInstrument instrument);

    void SetRotatorSilent(bool silent);
    double RotatorPosition() const;
    // What the instruments last reported.
    TSimInstrumentState State() const;
    QList<TRotatorExchange> RotatorExchanges() const;

    // Called on the simulator's thread with every line sent or received,
    // e.g. "rotator < HW", "rotator > 090.0".
    void SetTrace(std::function<void(const QString&)> trace);

private:
    struct TChannel
    {
        TSimInstrument Instrument;
        std::unique_ptr<TPseudoTerminal> Terminal;
        QString Link;
        QByteArray Input;
    };

    void Run();
    void Step(double seconds);
    void Send(TChannel& channel, const QByteArrayList& lines);
    void HandleRotatorInput(TChannel& channel);
    TChannel* Channel(TSimInstrument instrument);
    const TChannel* Channel(TSimInstrument instrument) const;
    void Trace(const TChannel& channel, const char* direction, const QByteArray& line);
    TSimInstrumentState StateLocked() const;

    TInstrumentSimOptions FOptions;
    mutable std::mutex FLock;
    std::vector<std::unique_ptr<TChannel>> FChannels;
    std::unique_ptr<TGpsSimulator> FGps;
    std::unique_ptr<TCompassSimulator> FCompass;
    std::unique_ptr<TRotatorSimulator> FRotator;
    std::unique_ptr<TSimStateFile> FStateFile;
    std::function<void(const QString&)> FTrace;
    std::atomic<bool> FStopping { false };
    std::thread FThread;
};
