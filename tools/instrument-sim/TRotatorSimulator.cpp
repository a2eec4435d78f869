/*
 * Keeps the rotator's position and motion. HandleCommand sets the motion or answers HW and records
 * each command with its reply in a bounded list. Advance moves the position by Speed × seconds,
 * stopping at an end stop or at the target.
 */
#include "TRotatorSimulator.h"

#include <algorithm>

namespace {

// Enough for every test and a long session by hand.
constexpr qsizetype kKeptExchanges = 10000;

} // namespace

TRotatorSimulator::TRotatorSimulator(const TRotatorSimOptions& options)
    : FOptions(options)
    , FPosition(std::clamp(options.Position, options.Min, options.Max))
{
}

QByteArrayList TRotatorSimulator::HandleCommand(const QByteArray& command)
{
    QByteArrayList replies;
    if (command == "HS") {
        FMotion = TMotion::Stopped;
    } else if (command == "HL") {
        FMotion = TMotion::Left;
    } else if (command == "HR") {
        FMotion = TMotion::Right;
    } else if (command == "HW") {
        // Position 90 gives "90.0", padded to "090.0"; a silent rotator still records the command,
        // with an empty reply.
        if (!FSilent)
            replies.append(QByteArray::number(FPosition, 'f', 1).rightJustified(5, '0') + "\r\n");
    } else if (command.startsWith("HA")) {
        bool ok = false;
        // toInt accepts whole degrees only, so "HA90.5" or a bare "HA" leaves the motion
        // unchanged.
        const int target = command.mid(2).toInt(&ok);
        if (ok) {
            FTarget = target;
            FMotion = TMotion::ToTarget;
        }
    }
    // Drops the oldest exchange so the list never exceeds kKeptExchanges.
    if (FExchanges.size() >= kKeptExchanges)
        FExchanges.removeFirst();
    FExchanges.append(TRotatorExchange { command, replies.isEmpty() ? QByteArray() : replies.first().trimmed() });
    return replies;
}

QByteArrayList TRotatorSimulator::Advance(double seconds)
{
    const double step = FOptions.Speed * seconds;
    switch (FMotion) {
    case TMotion::Stopped:
        return {};
    case TMotion::Left:
        FPosition = std::max(FPosition - step, FOptions.Min);
        return {};
    case TMotion::Right:
        FPosition = std::min(FPosition + step, FOptions.Max);
        return {};
    case TMotion::ToTarget:
        break;
    }
    // A target beyond an end stop is never reached: the mast stalls there.
    const double reachable = std::clamp(FTarget, FOptions.Min, FOptions.Max);
    // With the target beyond an end stop, the position stops at the clamped value and never equals
    // FTarget, so the motion stays ToTarget and no "PA" is sent.
    FPosition = FTarget > FPosition ? std::min(FPosition + step, reachable) : std::max(FPosition - step, reachable);
    // The exact comparison holds once arrived, because min and max return the target value itself
    // when it lies within one step.
    if (FPosition != FTarget)
        return {};
    FMotion = TMotion::Stopped;
    return FSilent ? QByteArrayList {} : QByteArrayList { "PA\r\n" };
}
