#pragma once

#include <QString>

// Appends the message to the error log for work that reports nothing to the
// user (the live table, the watch list, the database layer): a log that
// cannot be written must not break that work either.
void WriteErrorLogQuietly(const QString& message) noexcept;
