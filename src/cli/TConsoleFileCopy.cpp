/*
 * Copies one file for the synchronisation with console progress, captioned by the source's file
 * name. A failure goes both to the error log and to stderr as one line.
 */
#include "TConsoleFileCopy.h"

#include "TConsoleProgress.h"
#include "core/FileCopy.h"
#include "core/QuietErrorLog.h"
#include "core/Translation.h"

#include <QFileInfo>
#include <cstdio>

bool TConsoleFileCopy::CopyFileProgress(const QString& SourceFile, const QString& DestFile)
{
    TConsoleProgress progress(TrFormat(QStringLiteral("kopíruji %s"), { QFileInfo(SourceFile).fileName() }));
    progress.SetProgressRange(0, 1000);
    QString error;
    const TCopyResult result = CopyFileWithProgress(
        SourceFile, DestFile,
        [&](qint64 copied, qint64 total) {
            // Progress is kept in thousandths: 500 of 2000 bytes gives 250. An empty file (total
            // 0) shows as finished.
            progress.SetProgress(total > 0 ? static_cast<int>(copied * 1000 / total) : 1000);
            return true;
        },
        &error);
    if (result == TCopyResult::Copied)
        return true;
    WriteErrorLogQuietly(error);
    std::fprintf(stderr, "skarvo-cli: %s\n", error.toLocal8Bit().constData());
    return false;
}
