#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

namespace Firebird {
class IStatus;
}

// Every failure of the Firebird layer: Firebird's own message text and the
// error codes (isc_...) of the status vector.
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

private:
    QString FMessage;
    std::vector<long> FCodes;
};
