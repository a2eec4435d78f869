#include "RouterOsSimulator.h"

#include "SimSession.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

struct RouterOsSimulator::Client
{
    std::unique_ptr<SimSession> Session;
    std::thread Thread;
};

namespace {
constexpr int kAcceptPollMs = 100;
}

RouterOsSimulator::RouterOsSimulator(SimScenario scenario)
    : FScenario(std::move(scenario))
{
}

RouterOsSimulator::~RouterOsSimulator()
{
    Stop();
}

uint16_t RouterOsSimulator::Start(uint16_t port)
{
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
    if (::bind(FListener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::listen(FListener, 8) != 0
        || ::getsockname(FListener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        const std::string reason = std::strerror(errno);
        ::close(FListener);
        FListener = -1;
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(port) + ": " + reason);
    }
    FPort = ntohs(address.sin_port);
    FStopping = false;
    FAcceptThread = std::thread(&RouterOsSimulator::AcceptLoop, this);
    return FPort;
}

void RouterOsSimulator::Stop()
{
    FStopping = true;
    if (FAcceptThread.joinable())
        FAcceptThread.join();
    if (FListener >= 0)
        ::close(FListener);
    FListener = -1;
    const std::lock_guard lock(FClientsLock);
    for (auto& client : FClients)
        client->Session->Abort();
    for (auto& client : FClients)
        client->Thread.join();
    FClients.clear();
}

uint16_t RouterOsSimulator::Port() const
{
    return FPort;
}

const SimRecorder& RouterOsSimulator::Recorder() const
{
    return FRecorder;
}

void RouterOsSimulator::AcceptLoop()
{
    while (!FStopping) {
        pollfd waiting { FListener, POLLIN, 0 };
        if (::poll(&waiting, 1, kAcceptPollMs) <= 0)
            continue;
        const int socket = ::accept4(FListener, nullptr, nullptr, SOCK_CLOEXEC);
        if (socket < 0)
            continue;
        FRecorder.AddConnection();
        auto client = std::make_unique<Client>();
        client->Session = std::make_unique<SimSession>(socket, FScenario, FRecorder);
        client->Thread = std::thread(&SimSession::Run, client->Session.get());
        const std::lock_guard lock(FClientsLock);
        ReapFinished();
        FClients.push_back(std::move(client));
    }
}

void RouterOsSimulator::ReapFinished()
{
    for (auto it = FClients.begin(); it != FClients.end();) {
        if ((*it)->Session->Finished()) {
            (*it)->Thread.join();
            it = FClients.erase(it);
        } else {
            ++it;
        }
    }
}
