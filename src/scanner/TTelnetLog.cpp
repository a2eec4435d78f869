/*
 * Appends console text to a log file under the program folder in CP1250, trimming lines and
 * masking the password where it is echoed after the log-in prompt.
 */
#include "TTelnetLog.h"

#include "core/TextLines.h"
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

void TTelnetLog::MaskPasswordEcho(QString& line, const QString& secret)
{
    static const QString prompt = QStringLiteral("ord: ");
    const qsizetype at = line.indexOf(prompt);
    // Masks only when the text right after the first "ord: " begins with the secret, replacing
    // exactly its length: "Password: abc123" becomes "Password: *****".
    if (secret.isEmpty() || at < 0 || !QStringView(line).mid(at + prompt.size()).startsWith(secret))
        return;
    line.replace(at + prompt.size(), secret.size(), QStringLiteral("*****"));
}

void TTelnetLog::Append(const QString& text, bool header, const QString& secret, TConsoleLinkKind link)
{
    QString entry;
    if (header) {
        const QDateTime now = QDateTime::currentDateTime();
        // Date and time use the system locale's short formats.
        const QLocale locale = QLocale::system();
        // The file keeps its name whatever carries the console; the header says which did.
        entry += QStringLiteral("[%1 - %2] - %3 mikrotik log\r\n")
                     .arg(locale.toString(now.date(), QLocale::ShortFormat),
                         locale.toString(now.time(), QLocale::ShortFormat),
                         link == TConsoleLinkKind::Ssh ? QStringLiteral("ssh") : QStringLiteral("telnet"));
    }
    for (const QString& line : SplitTextLines(text)) {
        QString trimmed = line.trimmed();
        if (trimmed.isEmpty())
            continue;
        MaskPasswordEcho(trimmed, secret);
        entry += trimmed + QStringLiteral("\r\n");
    }
    // Text made only of blank lines, with no header, writes nothing and creates no folder.
    if (entry.isEmpty())
        return;
    QDir().mkpath(ProgramPath(QStringLiteral("log")));
    QFile file(FilePath());
    // A file that cannot be opened is skipped without a report.
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(ToCp1250(entry));
}
