#include "TLoopbackAcceptor.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The accept loop rechecks the stop flag at least this often, so Stop waits up to about this long
// for the thread to end.
constexpr int kAcceptPollMs = 100;
}

TLoopbackAcceptor::TLoopbackAcceptor(std::function<void(int socket)> onConnection)
    : FOnConnection(std::move(onConnection))
{
}

TLoopbackAcceptor::~TLoopbackAcceptor()
{
    Stop();
}

uint16_t TLoopbackAcceptor::Start(uint16_t port, int backlog)
{
    // A second Start ignores its port and backlog arguments.
    if (FListener >= 0)
        return FPort;
    FListener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (FListener < 0)
        throw std::runtime_error(std::string("socket: ") + std::strerror(errno));
    const int on = 1;
    ::setsockopt(FListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    socklen_t length = sizeof address;
    // getsockname reads back the port the kernel chose when port 0 was asked for.
    if (::bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(FListener, backlog) != 0
        || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const std::string reason = std::strerror(errno);
        ::close(FListener);
        FListener = -1;
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + reason);
    }
    FPort = ntohs(address.sin_port);
    FStopping = false;
    FAcceptThread = std::thread(&TLoopbackAcceptor::AcceptLoop, this);
    return FPort;
}

void TLoopbackAcceptor::Stop()
{
    FStopping = true;
    if (FAcceptThread.joinable())
        FAcceptThread.join();
    if (FListener >= 0)
        ::close(FListener);
    FListener = -1;
}

void TLoopbackAcceptor::AcceptLoop()
{
    while (!FStopping) {
        pollfd waiting { FListener, POLLIN, 0 };
        // A timeout or a poll error both just loop back to recheck FStopping.
        if (::poll(&waiting, 1, kAcceptPollMs) <= 0)
            continue;
        const int socket = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        // A failed accept is dropped silently. The callback runs on the accept thread, so a slow
        // callback delays the next accept.
        if (socket >= 0)
            FOnConnection(socket);
    }
}
