/*
 * Runs one shell process for the object's lifetime and talks to it line by line. Every command is
 * followed by a printf that prints the working folder and ">", and the readers wait for that
 * marker. Reads poll standard error, then standard output, in short steps. What they get goes into
 * a last-read buffer and a running log that only ClearLog empties. Construction waits up to 1000
 * ms for the first marker.
 */
#include "TCmd.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <cerrno>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr int kTryMs = 10;
constexpr int kUntilReadMs = 50;
constexpr int kUntilTryMs = 60;
constexpr int kStartUpMs = 1000;
constexpr int kDoCmdMs = 1000;
constexpr int kExitWaitMs = 1000;
constexpr qint64 kMaxChunk = 32767;
const QString kPrompt = QStringLiteral(">");

QString InterpreterPath(const QString& requested)
{
    if (!requested.isEmpty())
        return requested;
    const QString shell = qEnvironmentVariable("SHELL");
    return shell.isEmpty() ? QStringLiteral("/bin/sh") : shell;
}

// errno of the reason the interpreter cannot be executed, 0 when it can.
int NotExecutableReason(const QString& program)
{
    const QString path = QDir::isAbsolutePath(program) ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return ENOENT;
    return ::access(QFile::encodeName(path).constData(), X_OK) == 0 ? 0 : errno;
}

} // namespace

TCmd::TCmd(const QString& interpreterPath)
{
    const QString program = InterpreterPath(interpreterPath);
    FProcess.setProcessChannelMode(QProcess::SeparateChannels);
    // With no arguments and a pipe on its input the shell reads commands
    // from it without printing prompts of its own.
    FProcess.start(program, QStringList());
    if (!FProcess.waitForStarted()) {
        // An access check's errno explains a missing or non-executable file; otherwise the
        // QProcess error code is reported as the number.
        int errorId = NotExecutableReason(program);
        if (errorId == 0)
            errorId = static_cast<int>(FProcess.error());
        throw std::runtime_error(
            "Can not create the CMD process! - [error_id = " + std::to_string(errorId) + " ]");
    }
    // Takes in whatever the shell prints at start-up, together with the first marker, so the first
    // command's wait cannot end on stale text.
    RequestPrompt();
    ReadResponseUntil(kPrompt, kStartUpMs);
}

TCmd::~TCmd()
{
    if (FProcess.state() == QProcess::NotRunning)
        return;
    WriteLine(QStringLiteral("exit"));
    FProcess.closeWriteChannel();
    // A shell that has not ended within 1000 ms of "exit" and the end of its input is killed, then
    // waited on once more.
    if (!FProcess.waitForFinished(kExitWaitMs)) {
        FProcess.kill();
        FProcess.waitForFinished(kExitWaitMs);
    }
}

void TCmd::WriteLine(const QString& line)
{
    if (FProcess.state() != QProcess::Running)
        return;
    FProcess.write((line + '\n').toUtf8());
    FProcess.waitForBytesWritten(kDoCmdMs);
}

void TCmd::RequestPrompt()
{
    WriteLine(QStringLiteral("printf '%s>\\n' \"$PWD\""));
}

void TCmd::Send(const QString& command)
{
    WriteLine(command);
    RequestPrompt();
}

bool TCmd::ReadResponse(int timeoutMs)
{
    // The decoders are members, so a UTF-8 sequence cut at a 32767-byte read boundary is completed
    // by the next read.
    const auto readChunk = [this](QProcess::ProcessChannel channel, QStringDecoder& decoder) {
        FProcess.setReadChannel(channel);
        return QString(decoder.decode(FProcess.read(kMaxChunk)));
    };
    QString text;
    for (int waited = 0;; waited += kTryMs) {
        text = readChunk(QProcess::StandardError, FErrorDecoder);
        text += readChunk(QProcess::StandardOutput, FOutputDecoder);
        // Returns as soon as any text has arrived; it does not wait for the rest of the output.
        if (!text.isEmpty() || waited >= timeoutMs)
            break;
        // Waiting for output also moves what the pipes hold into the buffers.
        if (FProcess.state() == QProcess::Running)
            FProcess.waitForReadyRead(kTryMs);
        else
            QThread::msleep(kTryMs);
    }
    if (text.isEmpty())
        return false;
    FCmdOutput = text;
    FCmdOutputLog += text;
    // Only the first form feed cuts the log: "abc\fdef" becomes "def".
    const qsizetype formFeed = FCmdOutputLog.indexOf('\f');
    if (formFeed >= 0)
        FCmdOutputLog.remove(0, formFeed + 1);
    return true;
}

bool TCmd::ReadResponseUntil(const QString& text, int timeoutMs)
{
    // Only text read by this call counts: the output of an earlier read may
    // still hold the prompt of the previous command.
    QString received;
    // Each round waits up to 50 ms for output and then sleeps 10 ms, and counts as 60 ms, so a
    // 1000 ms timeout allows 17 rounds.
    for (int waited = 0; waited < timeoutMs; waited += kUntilTryMs) {
        if (ReadResponse(kUntilReadMs))
            received += FCmdOutput;
        if (text.isEmpty() ? !received.isEmpty() : received.contains(text))
            return true;
        QThread::msleep(kTryMs);
    }
    return false;
}

QString TCmd::DoCmdEx(const QString& command, const QString& waitText, int timeoutMs)
{
    Send(command);
    ReadResponseUntil(waitText, timeoutMs);
    // Returns the whole log since the last ClearLog, whether or not waitText appeared.
    return FCmdOutputLog;
}

QString TCmd::DoCmd(const QString& command)
{
    return DoCmdEx(command, kPrompt, kDoCmdMs);
}

void TCmd::SetWorkingDirectory(const QString& path)
{
    // "--" keeps a path that starts with "-" from being read as an option of cd.
    Send("cd -- " + QuoteForShell(path));
    // Wait for the prompt itself, so that it cannot end the next command's wait.
    ReadResponseUntil(kPrompt, kDoCmdMs);
}

void TCmd::ClearLog()
{
    FCmdOutputLog.clear();
}

QString TCmd::QuoteForShell(const QString& path)
{
    QString quoted = path;
    // Each quote ends the quoted word, adds an escaped quote and opens a new one: ab'c becomes
    // 'ab'\''c'.
    quoted.replace('\'', QStringLiteral("'\\''"));
    return '\'' + quoted + '\'';
}
