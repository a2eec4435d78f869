/*
 * Finds and runs the gbak tool, streaming its merged output into a progress dialog. FindGbak
 * prefers an executable file in the program folder over a PATH search. Run starts the given path
 * with the credentials in its environment, then polls once a second, appending output to the log
 * and stepping the bar until the process ends.
 */
#include "database/GbakRunner.h"

#include "core/ProgramFolder.h"
#include "database/IWorkProgress.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString TGbakRunner::FindGbak()
{
    const QFileInfo own(ProgramPath(QStringLiteral("gbak")));
    if (own.isFile() && own.isExecutable())
        return own.absoluteFilePath();
    return QStandardPaths::findExecutable(QStringLiteral("gbak"));
}

TGbakRunner::TResult TGbakRunner::Run(const QString& gbak, const QStringList& arguments, const QString& user,
    const QString& password, IWorkProgress& progress, const QString& logBefore) const
{
    TResult result;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ISC_USER"), user);
    environment.insert(QStringLiteral("ISC_PASSWORD"), password);
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(gbak, arguments);
    // Fails for a missing or unrunnable executable, for example an empty path from FindGbak;
    // Started then stays false and Output empty.
    if (!process.waitForStarted()) {
        result.ErrorText = process.errorString();
        return result;
    }
    result.Started = true;
    int reads = 0;
    bool finished = false;
    while (!finished) {
        // One-second waits let KeepResponsive repaint the dialog; the readAll after the process
        // finishes still collects its last output.
        finished = process.waitForFinished(1000);
        const QByteArray chunk = process.readAll();
        if (!chunk.isEmpty()) {
            result.Output += QString::fromLocal8Bit(chunk);
            progress.SetLogText(logBefore + result.Output);
        }
        // The tool tells no total, so the bar only shows that work goes on.
        if (++reads % 3 == 0)
            progress.SetProgress(progress.Progress() >= 100 ? 1 : progress.Progress() + 1);
        progress.KeepResponsive();
    }
    // A crash is no success even with exit code 0. A normal exit with a nonzero code fails with
    // ErrorText left empty, so the reason is only in Output.
    result.Succeeded = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (process.exitStatus() != QProcess::NormalExit)
        result.ErrorText = process.errorString();
    return result;
}
