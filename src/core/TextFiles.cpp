/*
 * Reads and writes whole small files as UTF-8. Writing adds one byte-order mark and reading drops
 * it, so a text read back is the text that was written.
 */
#include "core/TextFiles.h"

#include <QFile>
#include <QSaveFile>

namespace {
const QByteArray kByteOrderMark("\xEF\xBB\xBF");
}

QString ReadUtf8TextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(kByteOrderMark))
        bytes.remove(0, kByteOrderMark.size());
    return QString::fromUtf8(bytes);
}

bool WriteUtf8TextFile(const QString& path, const QString& text, TFileAccess access)
{
    return WriteFileAtomically(path, kByteOrderMark + text.toUtf8(), access);
}

bool WriteFileAtomically(const QString& path, const QByteArray& bytes, TFileAccess access)
{
    // QSaveFile writes to a temporary file, and only commit replaces the target, so every early
    // return leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (access == TFileAccess::OwnerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}
