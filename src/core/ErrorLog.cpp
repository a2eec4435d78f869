#include "ErrorLog.h"

#include "Cp1250.h"
#include "ProgramFolder.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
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
    const QLocale locale = QLocale::system();
    const QString entry = QStringLiteral("[%1 - %2] - %3\r\n")
                              .arg(locale.toString(now.date(), QLocale::ShortFormat),
                                   locale.toString(now.time(), QLocale::ShortFormat), message);
    const std::lock_guard lock(logMutex);
    QFile file(ErrorLogPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw std::runtime_error("cannot open " + file.fileName().toStdString() + ": "
                                 + file.errorString().toStdString());
    const QByteArray bytes = ToCp1250(entry);
    if (file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
}
