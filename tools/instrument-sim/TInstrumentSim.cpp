/*
 * Plays up to three instruments, each on its own pseudo-terminal, from one background thread. The
 * constructor makes a channel for each enabled instrument and can give it a symlink. It then
 * builds the three simulators and starts the thread last, so everything Run touches already
 * exists. Run waits up to 5 ms for input on the terminals being listened to, turns the elapsed
 * real time into simulated seconds and calls Step. Step advances the GPS, compass and rotator,
 * publishes the state file and writes each channel's lines. FLock guards the channels, simulators
 * and trace callback: public methods take it, and Step's helpers expect it already held.
 */
#include "TInstrumentSim.h"

#include <QDir>
#include <chrono>
#include <poll.h>
#include <stdexcept>

namespace {

// Upper bound of each poll wait, so Step runs about every 5 ms even without input; at TimeScale 10
// that is steps of about 0.05 simulated seconds.
constexpr int kPollMs = 5;

const char* NameOf(TSimInstrument instrument)
{
    switch (instrument) {
    case TSimInstrument::Gps:
        return "gps";
    case TSimInstrument::Compass:
        return "compass";
    case TSimInstrument::Rotator:
        return "rotator";
    }
    // Reached only for a value outside the three enumerators.
    return "";
}

} // namespace

TInstrumentSim::TInstrumentSim(const TInstrumentSimOptions& options)
    : FOptions(options)
{
    // Fixed order Gps, Compass, Rotator; FChannels keeps it, and each instrument gets at most one
    // channel, which Channel finds by first match.
    const std::pair<bool, TSimInstrument> wanted[] = { { options.Gps, TSimInstrument::Gps },
        { options.Compass, TSimInstrument::Compass }, { options.Rotator, TSimInstrument::Rotator } };
    for (const auto& [enabled, instrument] : wanted) {
        if (!enabled)
            continue;
        // If this or MakeLink throws, the channels built so far are destroyed with FChannels; the
        // thread has not been started yet.
        auto channel = std::make_unique<TChannel>(TChannel { instrument, std::make_unique<TPseudoTerminal>(), {}, {} });
        if (!options.LinkDir.isEmpty()) {
            // For example LinkDir "/tmp/sim" gives "/tmp/sim/gps".
            channel->Link = QDir(options.LinkDir).filePath(QString::fromLatin1(NameOf(instrument)));
            if (!channel->Terminal->MakeLink(channel->Link))
                throw std::runtime_error("cannot make the link " + channel->Link.toStdString());
        }
        FChannels.push_back(std::move(channel));
    }
    // All three simulators are made even for instruments not played, because Step advances every
    // one of them and the compass reads the GPS course.
    FGps = std::make_unique<TGpsSimulator>(options.GpsOptions);
    FCompass = std::make_unique<TCompassSimulator>(options.CompassOptions);
    FRotator = std::make_unique<TRotatorSimulator>(options.RotatorOptions);
    if (!options.StateFile.isEmpty())
        FStateFile = std::make_unique<TSimStateFile>(options.StateFile);
    // Started only after every member Run uses has been set up.
    FThread = std::thread([this] { Run(); });
}

TInstrumentSim::~TInstrumentSim()
{
    // Run checks the flag once per loop, so join waits at most one 5 ms poll plus one Step; the
    // members are destroyed after that, closing the terminals, removing the links and the state
    // file.
    FStopping = true;
    FThread.join();
}

QString TInstrumentSim::PortPath(TSimInstrument instrument) const
{
    std::lock_guard lock(FLock);
    const TChannel* channel = Channel(instrument);
    // Channel returns null for an instrument that was not enabled, giving an empty path.
    return channel ? channel->Terminal->SlavePath() : QString();
}

QString TInstrumentSim::LinkPath(TSimInstrument instrument) const
{
    std::lock_guard lock(FLock);
    const TChannel* channel = Channel(instrument);
    return channel ? channel->Link : QString();
}

void TInstrumentSim::SendLine(TSimInstrument instrument, const QByteArray& line)
{
    std::lock_guard lock(FLock);
    // Written at once under the lock, between Step's own lines, not queued.
    if (TChannel* channel = Channel(instrument))
        Send(*channel, { line + "\r\n" });
}

void TInstrumentSim::HangUp(TSimInstrument instrument)
{
    std::lock_guard lock(FLock);
    // After hanging up, SlaveOpen is false, so Run leaves this terminal out of its poll and later
    // writes to it are dropped.
    if (TChannel* channel = Channel(instrument))
        channel->Terminal->HangUp();
}

void TInstrumentSim::SetRotatorSilent(bool silent)
{
    std::lock_guard lock(FLock);
    FRotator->SetSilent(silent);
}

TSimInstrumentState TInstrumentSim::State() const
{
    std::lock_guard lock(FLock);
    return StateLocked();
}

// The caller must hold FLock; Step calls it while locked, and calling State there would deadlock
// on the non-recursive mutex.
TSimInstrumentState TInstrumentSim::StateLocked() const
{
    TSimInstrumentState state;
    // Lat and Lon stay empty until the GPS has a fix.
    if (const auto fix = FGps->LastFix()) {
        state.Lat = fix->Lat;
        state.Lon = fix->Lon;
    }
    state.Heading = FCompass->LastHeading();
    state.Rotator = FRotator->Position();
    return state;
}

double TInstrumentSim::RotatorPosition() const
{
    std::lock_guard lock(FLock);
    return FRotator->Position();
}

QList<TRotatorExchange> TInstrumentSim::RotatorExchanges() const
{
    std::lock_guard lock(FLock);
    return FRotator->Exchanges();
}

void TInstrumentSim::SetTrace(std::function<void(const QString&)> trace)
{
    std::lock_guard lock(FLock);
    FTrace = std::move(trace);
}

// Body of the simulator thread; each round lasts until input arrives or kPollMs passes.
void TInstrumentSim::Run()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    while (!FStopping) {
        // Rebuilt each round, because a terminal can be hung up or a program can open or close its
        // port between rounds.
        std::vector<pollfd> descriptors;
        {
            std::lock_guard lock(FLock);
            for (const auto& channel : FChannels)
                if (channel->Terminal->SlaveOpen())
                    descriptors.push_back(pollfd { channel->Terminal->MasterFd(), POLLIN, 0 });
        }
        // Hung-up terminals are left out: they would wake the poll at once.
        ::poll(descriptors.data(), descriptors.size(), kPollMs);
        const Clock::time_point now = Clock::now();
        // Real elapsed time is measured rather than assumed, since poll returns early on input;
        // for example 5 ms real at TimeScale 10 gives 0.05 simulated seconds.
        const double seconds = std::chrono::duration<double>(now - last).count() * FOptions.TimeScale;
        last = now;
        Step(seconds);
    }
}

// The GPS is advanced first, so the compass gets this step's course.
void TInstrumentSim::Step(double seconds)
{
    std::lock_guard lock(FLock);
    const QByteArrayList gpsLines = FGps->Advance(seconds);
    const QByteArrayList compassLines = FCompass->Advance(seconds, FGps->Course());
    const QByteArrayList rotatorLines = FRotator->Advance(seconds);
    // Called every step; TSimStateFile writes only when the state has changed.
    if (FStateFile)
        FStateFile->Publish(StateLocked());
    for (const auto& channel : FChannels) {
        switch (channel->Instrument) {
        case TSimInstrument::Gps:
            // When false, the simulator still advances, but only SendLine writes to this channel.
            if (FOptions.GpsAutomatic)
                Send(*channel, gpsLines);
            break;
        case TSimInstrument::Compass:
            if (FOptions.CompassAutomatic)
                Send(*channel, compassLines);
            break;
        case TSimInstrument::Rotator:
            // Command replies such as the HW answer are sent before this step's "PA"; rotator
            // lines have no automatic switch.
            HandleRotatorInput(*channel);
            Send(*channel, rotatorLines);
            break;
        }
    }
}

// Bytes pile up in channel.Input across steps, and only complete lines are handled: "HW\r\nHA"
// handles "HW" (trimmed drops the CR) and keeps "HA" for the next step.
void TInstrumentSim::HandleRotatorInput(TChannel& channel)
{
    channel.Input += channel.Terminal->ReadAvailable();
    qsizetype end = -1;
    while ((end = channel.Input.indexOf('\n')) >= 0) {
        const QByteArray command = channel.Input.left(end).trimmed();
        channel.Input.remove(0, end + 1);
        // Bare line ends are neither traced nor passed to the rotator.
        if (command.isEmpty())
            continue;
        Trace(channel, "<", command);
        Send(channel, FRotator->HandleCommand(command));
    }
}

// Lines are written exactly as given, with their own line ends; only the trace shows them trimmed.
void TInstrumentSim::Send(TChannel& channel, const QByteArrayList& lines)
{
    for (const QByteArray& line : lines) {
        Trace(channel, ">", line.trimmed());
        channel.Terminal->Write(line);
    }
}

// Runs under FLock, so the callback must not call back into TInstrumentSim.
void TInstrumentSim::Trace(const TChannel& channel, const char* direction, const QByteArray& line)
{
    if (FTrace)
        FTrace(QStringLiteral("%1 %2 %3").arg(QLatin1String(NameOf(channel.Instrument)), QLatin1String(direction),
            QString::fromLatin1(line)));
}

TInstrumentSim::TChannel* TInstrumentSim::Channel(TSimInstrument instrument)
{
    for (const auto& channel : FChannels)
        if (channel->Instrument == instrument)
            return channel.get();
    return nullptr;
}

const TInstrumentSim::TChannel* TInstrumentSim::Channel(TSimInstrument instrument) const
{
    // Reuses the non-const search, which only reads FChannels.
    return const_cast<TInstrumentSim*>(this)->Channel(instrument);
}
