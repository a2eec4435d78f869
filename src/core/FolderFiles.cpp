/*
 * Clears or removes folders and lists matching files. The listing walks depth-first: each folder's
 * own files come first, sorted by name ignoring case, then each subfolder's files in subfolder
 * name order.
 */
#include "FolderFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

void CollectFiles(const QDir& dir, bool recurse, const QString& mask, QStringList& paths)
{
    // Without QDir::Hidden, names beginning with "." are not listed.
    for (const QFileInfo& file : dir.entryInfoList({ mask }, QDir::Files, QDir::Name | QDir::IgnoreCase))
        paths << file.absoluteFilePath();
    if (!recurse)
        return;
    // NoSymLinks keeps linked folders out of the walk, so a link that points back up the tree
    // cannot make it recurse forever.
    for (const QFileInfo& sub : dir.entryInfoList(
             QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase))
        CollectFiles(QDir(sub.absoluteFilePath()), recurse, mask, paths);
}

} // namespace

bool ClearFolder(const QString& folder, bool removeFolder)
{
    // QDir("") is the current folder: never clear that by accident.
    if (folder.isEmpty())
        return false;
    QDir dir(folder);
    if (!dir.exists())
        return false;
    if (removeFolder)
        return dir.removeRecursively();
    bool removed = true;
    const auto entries
        = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Each entry is tried even after an earlier failure, and the && keeps removed false once any
    // removal fails. A symlink to a folder is deleted as a file, so the folder it points to is
    // left untouched.
    for (const QFileInfo& entry : entries) {
        if (entry.isDir() && !entry.isSymLink())
            removed = QDir(entry.absoluteFilePath()).removeRecursively() && removed;
        else
            removed = QFile::remove(entry.absoluteFilePath()) && removed;
    }
    return removed;
}

QString FindFilesText(const QString& folder, bool recurse, const QString& mask)
{
    QStringList paths;
    if (!folder.isEmpty())
        CollectFiles(QDir(folder), recurse, mask, paths);
    return paths.join(QStringLiteral("\r\n"));
}
