/*
 * Passes termination signals to the event loop through a pipe. The handler writes each signal
 * number as one byte, the notifier on the read end calls ReadPipe, and ReadPipe emits Requested
 * once per byte. The handlers that were in place before are kept in FPrevious and are put back on
 * destruction.
 */
#include "TTerminationSignals.h"

#include <QSocketNotifier>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kSignals[] = { SIGTERM, SIGINT, SIGHUP };
int gPipe[2] = { -1, -1 };

void WriteToPipe(int signalNumber)
{
    // write may change errno, and the interrupted code must see its own value.
    const int savedErrno = errno;
    const unsigned char number = static_cast<unsigned char>(signalNumber);
    // Nothing to do when the pipe is full: a close is already on its way.
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &number, 1);
    errno = savedErrno;
}

} // namespace

TTerminationSignals::TTerminationSignals(QObject* parent)
    : QObject(parent)
{
    // Non-blocking, so neither the handler's write nor the read loop can hang.
    if (::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    FNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, &TTerminationSignals::ReadPipe);
    struct sigaction action
    {
    };
    action.sa_handler = WriteToPipe;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &action, &FPrevious[i]);
}

TTerminationSignals::~TTerminationSignals()
{
    if (!FNotifier)
        return;
    // The handlers are restored before the pipe closes, so no handler writes to a closed
    // descriptor.
    for (size_t i = 0; i < std::size(kSignals); ++i)
        sigaction(kSignals[i], &FPrevious[i], nullptr);
    delete FNotifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void TTerminationSignals::ReadPipe()
{
    unsigned char number = 0;
    while (::read(gPipe[0], &number, 1) == 1)
        emit Requested(number);
}
