/*
 * Copies a file in 1 MiB blocks into a sibling ".part" file and reports progress after each block.
 * Only after a complete, flushed write does it replace the target by renaming. Every failure path
 * and the cancel path close the partial file and delete it.
 */
#include "FileCopy.h"

#include <QFile>

namespace {

constexpr qint64 kBlockSize = 1 << 20;

// The partial file is still open for writing, so it is closed before it is removed. The reason
// string is evaluated at the call site, before this runs.
TCopyResult Fail(QFile& part, const QString& reason, QString* error)
{
    part.close();
    part.remove();
    if (error)
        *error = reason;
    return TCopyResult::Failed;
}

} // namespace

TCopyResult CopyFileWithProgress(
    const QString& source, const QString& target, const TCopyProgress& progress, QString* error)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        if (error)
            *error = input.errorString();
        return TCopyResult::Failed;
    }
    QFile part(target + QStringLiteral(".part"));
    if (!part.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = part.errorString();
        return TCopyResult::Failed;
    }
    const qint64 total = input.size();
    qint64 copied = 0;
    QByteArray block;
    while (!(block = input.read(kBlockSize)).isEmpty()) {
        if (part.write(block) != block.size())
            return Fail(part, part.errorString(), error);
        copied += block.size();
        if (progress && !progress(copied, total)) {
            part.close();
            part.remove();
            return TCopyResult::Cancelled;
        }
    }
    if (input.error() != QFileDevice::NoError)
        return Fail(part, input.errorString(), error);
    // copied != total catches a source whose size changed during the copy: for example, 3 MiB read
    // from a file that measured 2 MiB at the start.
    if (!part.flush() || copied != total)
        return Fail(part, part.errorString(), error);
    part.close();
    // QFile::rename does not overwrite an existing file, so the old target has to be removed
    // first.
    if (QFile::exists(target) && !QFile::remove(target))
        return Fail(part, QFile(target).errorString(), error);
    if (!part.rename(target))
        return Fail(part, part.errorString(), error);
    return TCopyResult::Copied;
}
