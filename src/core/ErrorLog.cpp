/*
 * Formats a timestamped entry outside the lock. Then, under one process-wide mutex, it opens the
 * log for appending, writes the entry in Windows-1250, and closes the file when the QFile leaves
 * scope.
 */
#include "ErrorLog.h"

#include "Cp1250.h"
#include "ProgramFolder.h"
#include "SystemDateTime.h"

#include <QDateTime>
#include <QFile>
#include <mutex>
#include <stdexcept>

namespace {
std::mutex logMutex;
}

QString ErrorLogPath()
{
    return ProgramPath("error_data.log");
}

void WriteErrorLog(const QString& message)
{
    const QDateTime now = QDateTime::currentDateTime();
    const QString entry = QStringLiteral("[%1 - %2] - %3\r\n")
                              .arg(SystemDateText(now.date()), SystemTimeText(now.time()), message);
    // The lock covers both the open and the write, so entries from threads of this process never
    // interleave in the file.
    const std::lock_guard lock(logMutex);
    QFile file(ErrorLogPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("cannot open " + file.fileName().toStdString() + ": "
                                 + file.errorString().toStdString());
    const QByteArray bytes = ToCp1250(entry);
    if (file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}
