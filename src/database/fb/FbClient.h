#pragma once

#include "database/fb/FbError.h"

#include <firebird/Interface.h>
#include <functional>
#include <utility>

// The process's entry to the Firebird client library. A database path
// without a host opens the file in-process through the embedded engine;
// "host[/port]:path" goes to a server.
class TFbClient
{
public:
    static Firebird::IMaster* Master();
    static Firebird::IProvider* Provider();
    static Firebird::IUtil* Util();
    // The status object of the calling thread, reset by every call.
    static Firebird::ThrowStatusWrapper& Status();
    // Runs an attach or a create. At the process's first one the client
    // library puts in handlers of its own for SIGINT and SIGTERM, which would
    // take the termination signals away from the program; the handlers in
    // place before it are put back.
    static void OpenKeepingSignals(const std::function<void()>& open);
};

// Runs one or more client calls; Firebird's failures come out as TFbError.
template <typename Function>
auto FbCall(Function&& function)
{
    try {
        return std::forward<Function>(function)(TFbClient::Status());
    } catch (const Firebird::FbException& error) {
        throw TFbError::FromStatus(error.getStatus());
    }
}
