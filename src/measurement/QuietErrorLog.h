#pragma once

#include <QString>

// The live table and the watch list report nothing to the user; their
// failures go to the error log, and a log that cannot be written must not
// break the scan cycle either.
void WriteErrorLogQuietly(const QString& message) noexcept;
