#pragma once

#include "PublishedValues.h"
#include "TInstrumentSim.h"

#include <optional>

// Only this instrument, sending nothing but the lines handed to it.
inline TInstrumentSimOptions ManualOptions(TSimInstrument instrument)
{
    TInstrumentSimOptions options;
    options.Gps = instrument == TSimInstrument::Gps;
    options.Compass = instrument == TSimInstrument::Compass;
    options.Rotator = instrument == TSimInstrument::Rotator;
    options.GpsAutomatic = false;
    options.CompassAutomatic = false;
    return options;
}

// An instrument played by hand on a pseudo-terminal and read by its running
// worker: lines go in, the value the worker published after each comes out.
template <typename TReader, typename TValue>
class LinesToReader
{
public:
    LinesToReader(TSimInstrument instrument, std::function<TValue(const TReader&)> read)
        : instrument_(instrument)
        , sim_(ManualOptions(instrument))
        , published_(reader_, [this, read = std::move(read)] { return read(reader_); })
    {
        Open(500);
        reader_.Start();
    }

    void Open(int timeOut)
    {
        reader_.OpenComPort(sim_.PortPath(instrument_), timeOut, 4800, 8, sbOne, QLatin1Char('N'), false, false);
    }

    // The value published right after the line was handled.
    std::optional<TValue> Send(const QByteArray& line)
    {
        const size_t mark = published_.Mark();
        sim_.SendLine(instrument_, line);
        return published_.WaitForLine(QString::fromLatin1(line), mark);
    }

    // The value published after the next two lines that are not `sentence`
    // (read timeouts), from now on.
    std::optional<TValue> ValueAfterTwoTimeouts(const QString& sentence)
    {
        const auto timeout = [&sentence](const auto& entry) { return !entry.Line.contains(sentence); };
        if (!published_.WaitFor(timeout, published_.Mark()))
            return std::nullopt;
        const auto second = published_.WaitFor(timeout, published_.Mark());
        return second ? std::optional<TValue>(second->Value) : std::nullopt;
    }

    TInstrumentSim& Sim() { return sim_; }
    TReader& Reader() { return reader_; }

private:
    TSimInstrument instrument_;
    TInstrumentSim sim_;
    TReader reader_;
    PublishedValues<TValue> published_;
};
