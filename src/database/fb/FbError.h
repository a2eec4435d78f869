#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IStatus;
}

// Every failure of the Firebird layer: Firebird's own message text and the
// error codes (isc_...) of the status vector. The error formats a status
// through the engine's master interface itself, so the client wrapper that
// throws it (FbClient.h) depends on the error and not the other way round.
class TFbError : public std::runtime_error
{
public:
    explicit TFbError(const QString& message, std::vector<long> codes = {});

    static TFbError FromStatus(Firebird::IStatus* status);

    QString Message() const { return FMessage; }
    // First code of the status vector, 0 when the error is not Firebird's.
    long Code() const;
    bool HasCode(long code) const;
    // The server could not be reached at all (no answer on its address).
    bool IsNetworkError() const;
    // The connection is gone or cannot be made now: the server stopped,
    // shut the database down or cannot be reached, or a read or write on
    // the connection failed. Connecting again later may work.
    bool IsConnectionLost() const;
    // The database file is open in another process's engine (another window
    // of the program, skarvo-cli): the embedded engine lets one process have
    // a file, and the file itself is sound.
    bool IsHeldElsewhere() const;
    // The database could not write to its disk (full, or failing).
    bool IsWriteFailure() const;
    // A row with the same primary or unique key exists already.
    bool IsKeyConflict() const;
    // Another transaction changed the same row first (an update conflict,
    // a lock conflict or a deadlock): the work may succeed on a fresh snapshot.
    bool IsConcurrentWrite() const;
    // Either of the two: the database is out of reach for now.
    bool IsDatabaseUnavailable() const { return IsConnectionLost() || IsWriteFailure(); }

private:
    QString FMessage;
    std::vector<long> FCodes;
};

// A database error that says the database is out of reach for now.
bool IsDatabaseUnavailable(const std::exception& error);
// A database error of a row that another transaction changed first.
bool IsConcurrentWrite(const std::exception& error);
