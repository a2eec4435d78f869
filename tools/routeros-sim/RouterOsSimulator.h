#pragma once

#include "SimRecorder.h"
#include "SimScenario.h"
#include "TLoopbackAcceptor.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class SimSession;

// A RouterOS console over Telnet on 127.0.0.1 that plays a scenario: the peer
// the scanner link is tested against, and a stand-in radio for demos. Each
// client gets its own session on its own thread.
class RouterOsSimulator
{
public:
    explicit RouterOsSimulator(SimScenario scenario);
    ~RouterOsSimulator();
    RouterOsSimulator(const RouterOsSimulator&) = delete;
    RouterOsSimulator& operator=(const RouterOsSimulator&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port) and returns the port.
    // Throws std::runtime_error when it cannot listen.
    uint16_t Start(uint16_t port = 0);
    // Closes the listener and every session; idempotent.
    void Stop();
    uint16_t Port() const;

    const SimRecorder& Recorder() const;

private:
    struct Client;
    void Accept(int socket);
    void ReapFinished();

    const SimScenario FScenario;
    SimRecorder FRecorder;
    TLoopbackAcceptor FAcceptor;
    std::mutex FClientsLock;
    std::vector<std::unique_ptr<Client>> FClients;
};
