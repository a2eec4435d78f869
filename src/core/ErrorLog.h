#pragma once

#include <QString>

// Appends "[date - time] - message" to "error_data.log" in the program folder
// (Windows-1250, one open-write-close per entry). Safe to call from any thread.
// Throws std::runtime_error when the file cannot be written.
void WriteErrorLog(const QString& message);

// Path of the error log.
QString ErrorLogPath();
