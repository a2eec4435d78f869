#pragma once

#include <QProcess>
#include <QString>
#include <QStringDecoder>

// A hidden command interpreter (the user's $SHELL, else /bin/sh) driven over
// its standard input, output and error. A shell reading a pipe prints no
// prompt, so after start-up and after every command the runner asks the shell
// to print its working folder followed by ">"; waiting for ">" therefore
// waits for the command to finish. Output is decoded as UTF-8.
// Used on the UI thread only.
class TCmd
{
public:
    // Starts the interpreter (empty path: $SHELL, else /bin/sh) and reads its
    // start-up output. Throws std::runtime_error
    // "Can not create the CMD process! - [error_id = N ]" when it cannot start.
    explicit TCmd(const QString& interpreterPath = QString());
    // Sends "exit", then ends the process.
    ~TCmd();
    TCmd(const TCmd&) = delete;
    TCmd& operator=(const TCmd&) = delete;

    // Writes the command and a line end to the interpreter.
    void Send(const QString& command);
    // Reads what the interpreter printed (error text first), retrying every
    // 10 ms until something came or the timeout ran out. What came becomes
    // CmdOutput() and is appended to CmdOutputLog(); a form feed in the log
    // cuts the log after the first form feed. True when something came.
    bool ReadResponse(int timeoutMs);
    // Reads until the text read by this call contains `text` (empty: until
    // anything came) or the timeout ran out. True when it was found.
    bool ReadResponseUntil(const QString& text, int timeoutMs);
    // Send, then ReadResponseUntil; the result is the log.
    QString DoCmdEx(const QString& command, const QString& waitText, int timeoutMs);
    // DoCmdEx with the prompt ">" and 1000 ms.
    QString DoCmd(const QString& command);
    // Changes the interpreter's working folder; the path is quoted so that it
    // can never become part of a command.
    void SetWorkingDirectory(const QString& path);
    void ClearLog();

    // Text of the last read.
    const QString& CmdOutput() const { return FCmdOutput; }
    // Everything read since the last ClearLog.
    const QString& CmdOutputLog() const { return FCmdOutputLog; }

    // The path as one single-quoted shell word.
    static QString QuoteForShell(const QString& path);

private:
    void WriteLine(const QString& line);
    void RequestPrompt();

    QProcess FProcess;
    QStringDecoder FOutputDecoder { QStringDecoder::Utf8 };
    QStringDecoder FErrorDecoder { QStringDecoder::Utf8 };
    QString FCmdOutput;
    QString FCmdOutputLog;
};
