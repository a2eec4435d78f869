#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// The listening side of a simulator: a TCP listener on 127.0.0.1 whose
// accept thread hands every new connection's socket to a callback (which
// then owns it).
class TLoopbackAcceptor
{
public:
    explicit TLoopbackAcceptor(std::function<void(int socket)> onConnection);
    ~TLoopbackAcceptor();
    TLoopbackAcceptor(const TLoopbackAcceptor&) = delete;
    TLoopbackAcceptor& operator=(const TLoopbackAcceptor&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free port) and returns the port;
    // returns the current port when already listening. Throws
    // std::runtime_error when it cannot listen.
    uint16_t Start(uint16_t port, int backlog);
    // Stops accepting and closes the listener; idempotent.
    void Stop();
    uint16_t Port() const { return FPort; }

private:
    void AcceptLoop();

    const std::function<void(int)> FOnConnection;
    int FListener = -1;
    uint16_t FPort = 0;
    std::atomic<bool> FStopping { false };
    std::thread FAcceptThread;
};
