#include "database/DbErrorLog.h"

#include "core/ErrorLog.h"

#include <exception>

void WriteDbErrorLog(const QString& message) noexcept
{
    try {
        WriteErrorLog(message);
    } catch (const std::exception&) {
        // Nowhere left to report it.
    }
}
