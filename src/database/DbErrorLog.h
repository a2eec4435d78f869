#pragma once

#include <QString>

// Appends the message to the error log; a log that cannot be written must not
// break the database work that reports into it.
void WriteDbErrorLog(const QString& message) noexcept;
