#pragma once

#include <QString>

// The conversation log "log/telnet_log.txt" under the program folder,
// appended to in the program's code page. A failed write is dropped: the log
// is a diagnostic aid and must never stop a run.
class TTelnetLog
{
public:
    static QString FilePath();

    // With header, a time-stamp line comes first. Every line of text is
    // written trimmed; empty lines are left out. Every occurrence of secret
    // (when not empty) is masked, so a radio that echoes the password cannot
    // bring it into the file.
    static void Append(const QString& text, bool header, const QString& secret);
};
