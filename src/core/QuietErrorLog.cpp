#include "core/QuietErrorLog.h"

#include "core/ErrorLog.h"

#include <exception>

void WriteErrorLogQuietly(const QString& message) noexcept
{
    try {
        WriteErrorLog(message);
    } catch (const std::exception&) {
        // Nowhere left to report it.
    }
}
