#include "TTelnetLog.h"

#include "TextLines.h"
#include "core/Cp1250.h"
#include "core/ProgramFolder.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

QString TTelnetLog::FilePath()
{
    return ProgramPath(QStringLiteral("log/telnet_log.txt"));
}

void TTelnetLog::Append(const QString& text, bool header, const QString& secret)
{
    QString entry;
    if (header) {
        const QDateTime now = QDateTime::currentDateTime();
        const QLocale locale = QLocale::system();
        entry += QStringLiteral("[%1 - %2] - telnet mikrotik log\r\n")
                     .arg(locale.toString(now.date(), QLocale::ShortFormat),
                          locale.toString(now.time(), QLocale::ShortFormat));
    }
    for (const QString& line : SplitTextLines(text)) {
        QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!secret.isEmpty())
            trimmed.replace(secret, QStringLiteral("*****"));
        entry += trimmed + QStringLiteral("\r\n");
    }
    if (entry.isEmpty())
        return;
    QDir().mkpath(ProgramPath(QStringLiteral("log")));
    QFile file(FilePath());
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(ToCp1250(entry));
}
