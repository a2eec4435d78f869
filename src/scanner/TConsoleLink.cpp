/*
 * Implements the carrier-independent half of the console link. Carriers push received bytes
 * through Received into a pending buffer and a capped receive log. WaitFor and RecvTerminated
 * search that buffer and call the carrier's ReadSome until the needle appears, the deadline passes
 * or the link fails. Each public read or send first clears the last error, so LastError reflects
 * only the latest call. The socket handle has its own mutex, so Abort can shut it down from
 * another thread while a read blocks.
 */
#include "TConsoleLink.h"

#include "SocketErrors.h"
#include "core/Cp1250.h"
#include "core/TextFormat.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A radio that never sends its terminator must not eat the memory: past these
// sizes the oldest bytes go.
constexpr qsizetype kPendingCap = 4 * 1024 * 1024;
constexpr qsizetype kReceiveLogCap = 1024 * 1024;
// Purge stops after this many reads even if the radio keeps sending, so it cannot loop forever on
// a stream that never goes quiet.
constexpr int kPurgeReadLimit = 64;

using Clock = std::chrono::steady_clock;

void KeepTail(QByteArray& bytes, qsizetype cap)
{
    // Past the cap it cuts down to half the cap, so the next appends do not trim again; e.g. a 1.1
    // MiB log with the 1 MiB cap keeps its newest 512 KiB.
    if (bytes.size() > cap)
        bytes.remove(0, bytes.size() - cap / 2);
}

} // namespace

void TConsoleLink::SetTarget(const QString& host, const QString& port)
{
    FHost = host;
    FPort = port;
}

void TConsoleLink::SetTimeout(int milliseconds)
{
    FTimeout = milliseconds;
}

int TConsoleLink::Timeout() const
{
    return FTimeout;
}

void TConsoleLink::Send(const QString& text)
{
    SetError(0);
    if (!CanUse(EBADF))
        return;
    SendBytes(ToCp1250(text));
}

bool TConsoleLink::WaitFor(const QString& text)
{
    const QByteArray needle = ToCp1250(text);
    const qsizetype found = ReadUntil(needle);
    if (found < 0)
        return false;
    FPending.remove(0, found + needle.size());
    // A needle at position 0 is consumed but reports false, so a bare prompt counts as not
    // received; the drain loop in the band check relies on this to stop.
    return found > 0;
}

QString TConsoleLink::RecvTerminated(const QString& terminator)
{
    const QByteArray needle = ToCp1250(terminator);
    const qsizetype found = ReadUntil(needle);
    // On timeout or failure the pending bytes stay, so a later call can still find the terminator
    // in them.
    if (found < 0)
        return QString();
    const QString text = FromCp1250(FPending.left(found));
    FPending.remove(0, found + needle.size());
    return text;
}

void TConsoleLink::Purge()
{
    if (IsConnected()) {
        // A zero wait takes only bytes already available; ReadSome returns false when nothing
        // came, which ends the loop.
        for (int reads = 0; reads < kPurgeReadLimit && ReadSome(0); ++reads) {
        }
    }
    FPending.clear();
    // The error is cleared after the reads, so errors met during the drain are not reported.
    SetError(0);
}

int TConsoleLink::LastError() const
{
    return FLastError;
}

QString TConsoleLink::LastErrorDesc() const
{
    return FErrorFormat.isEmpty() ? SocketErrorText(FLastError) : FormatText(FErrorFormat, FErrorArguments);
}

void TConsoleLink::ResetLastError()
{
    SetError(0);
}

QString TConsoleLink::ReceiveLog() const
{
    return FromCp1250(FReceiveLog);
}

void TConsoleLink::ClearReceiveLog()
{
    FReceiveLog.clear();
}

void TConsoleLink::Received(const char* data, qsizetype size)
{
    FPending.append(data, size);
    FReceiveLog.append(data, size);
    KeepTail(FReceiveLog, kReceiveLogCap);
}

void TConsoleLink::SetError(int error, const QString& format, const QVariantList& arguments)
{
    FLastError = error;
    FErrorFormat = format;
    FErrorArguments = arguments;
    // Any new error drops an earlier refusal; carriers call SetRefusal after this.
    FRefusal = TLinkRefusal::None;
}

void TConsoleLink::SetPeerClosed()
{
    FPeerClosed = true;
    SetError(EPIPE);
}

void TConsoleLink::ResetStream()
{
    FPeerClosed = false;
    FPending.clear();
}

// Sets the error that keeps a closed (closedError) or lost (EPIPE) link from being used.
bool TConsoleLink::CanUse(int closedError)
{
    // A link the peer closed reports EPIPE even when the carrier no longer says it is connected.
    if (!IsConnected() && !FPeerClosed) {
        SetError(closedError);
        return false;
    }
    if (FPeerClosed) {
        SetError(EPIPE);
        return false;
    }
    return true;
}

qsizetype TConsoleLink::ReadUntil(const QByteArray& needle)
{
    SetError(0);
    const auto deadline = Clock::now() + std::chrono::milliseconds(FTimeout);
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = FPending.indexOf(needle, from);
        if (found >= 0)
            return found;
        if (!CanUse(ENOTCONN))
            return -1;
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0) {
            SetError(ETIMEDOUT);
            return -1;
        }
        // The next search starts where a needle split across two reads could begin: e.g. 100
        // pending bytes and a 3-byte needle resume at position 98.
        from = std::max<qsizetype>(0, FPending.size() - needle.size() + 1);
        ReadSome(static_cast<int>(remaining));
        // EPIPE is let through, so the next pass searches the bytes the last read delivered before
        // CanUse stops the loop.
        if (FLastError != 0 && FLastError != EPIPE)
            return -1;
        if (FPending.size() > kPendingCap) {
            const qsizetype before = FPending.size();
            KeepTail(FPending, kPendingCap);
            // The search start moves back by the number of bytes dropped, clamped at 0.
            from = std::max<qsizetype>(0, from - (before - FPending.size()));
        }
    }
}

void TConsoleLink::Abort()
{
    // CloseSocket takes the same lock, so the handle cannot be closed between the check and the
    // shutdown.
    const std::lock_guard lock(FSocketCS);
    if (FSocket >= 0)
        ::shutdown(FSocket, SHUT_RDWR);
}

void TConsoleLink::SetSocket(int socket)
{
    const std::lock_guard lock(FSocketCS);
    FSocket = socket;
}

void TConsoleLink::CloseSocket()
{
    const std::lock_guard lock(FSocketCS);
    if (FSocket >= 0)
        ::close(FSocket);
    // Reset to -1 so a later Abort cannot shut down a descriptor number that has been reused.
    FSocket = -1;
}
