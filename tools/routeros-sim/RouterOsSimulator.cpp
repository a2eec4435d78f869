/*
 * Runs each accepted Telnet client as a SimSession on its own thread, all sharing one scenario and
 * one recorder. The acceptor calls Accept for each connection, and both Accept and Stop hold
 * FClientsLock while they use FClients, which owns each session along with its thread. Finished
 * sessions are joined and removed whenever a new client arrives, and Stop aborts the rest before
 * joining them.
 */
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

RouterOsSimulator::RouterOsSimulator(SimScenario scenario)
    : FScenario(std::move(scenario))
    , FAcceptor([this](int socket) { Accept(socket); })
{
}

RouterOsSimulator::~RouterOsSimulator()
{
    Stop();
}

uint16_t RouterOsSimulator::Start(uint16_t port)
{
    return FAcceptor.Start(port, 8);
}

void RouterOsSimulator::Stop()
{
    // The acceptor is stopped first so that no new client joins the list while it is drained.
    FAcceptor.Stop();
    const std::lock_guard lock(FClientsLock);
    // Every session is aborted before any thread is joined, so no join waits on a session that is
    // still serving.
    for (auto& client : FClients)
        client->Session->Abort();
    for (auto& client : FClients)
        client->Thread.join();
    FClients.clear();
}

uint16_t RouterOsSimulator::Port() const
{
    return FAcceptor.Port();
}

const SimRecorder& RouterOsSimulator::Recorder() const
{
    return FRecorder;
}

void RouterOsSimulator::Accept(int socket)
{
    FRecorder.AddConnection();
    auto client = std::make_unique<Client>();
    client->Session = std::make_unique<SimSession>(socket, FScenario, FRecorder);
    // The session pointer stays valid as long as its Client is in FClients, and the thread is
    // always joined before the Client is erased.
    client->Thread = std::thread(&SimSession::Run, client->Session.get());
    const std::lock_guard lock(FClientsLock);
    ReapFinished();
    FClients.push_back(std::move(client));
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
