#pragma once

#include "profiles/TConsoleLinkKind.h"

#include <QString>

// The conversation log "log/telnet_log.txt" under the program folder,
// appended to in the program's code page. A failed write is dropped: the log
// is a diagnostic aid and must never stop a run.
class TTelnetLog
{
public:
    static QString FilePath();

    // With header, a time-stamp line naming the link comes first. Every line of text is
    // written trimmed; empty lines are left out. secret is the password the
    // link sent: a radio that echoes it after its prompt ("Password: ") cannot
    // bring it into the file. Only that echo is masked, so a short password
    // leaves the frequencies and levels elsewhere in the text as they are.
    static void Append(const QString& text, bool header, const QString& secret, TConsoleLinkKind link);

private:
    static void MaskPasswordEcho(QString& line, const QString& secret);
};
