/*
 * Chooses the program folder and, for an installed program, fills it from the installed defaults.
 * The folder is SKARVO_HOME if set; otherwise a folder under the user data location when the
 * program runs from the installed bin folder; otherwise the program's own folder. Seeding copies
 * the defaults once, and a refresh then brings newer shipped files over copies the user has not
 * changed. Both checksums of each file are kept in shipped.list.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// The folders an installation puts the program and its defaults in (the build
// configuration's install prefix, e.g. /usr/bin and /usr/share/skarvo).
const QString kInstalledBinDir = QStringLiteral(SKARVO_INSTALL_BINDIR);
const QString kInstalledDefaults = QStringLiteral(SKARVO_INSTALL_DEFAULTS);
const QString kFolderName = QStringLiteral("skarvo");
// In the program folder; a line "<shipped checksum> <copy's content checksum> <path>".
const QString kShippedList = QStringLiteral("shipped.list");

// Shipped is the defaults file's SHA-256 hex when it was last seen. Copy is the caller's content
// checksum of the copy as written, or empty if unknown.
struct TShippedCopy
{
    QByteArray Shipped;
    QByteArray Copy;
    bool operator==(const TShippedCopy&) const = default;
};

QString Resolved(const QString& folder)
{
    // canonicalFilePath is empty for a path that does not exist, so the cleaned absolute path is
    // used instead. Comparing resolved paths lets a symlinked or relative program folder match the
    // installed one.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

TProgramFolderFacts CurrentFacts()
{
    return { qEnvironmentVariable("SKARVO_HOME"), QCoreApplication::applicationDirPath(), kInstalledBinDir,
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) };
}

bool IsInstalled(const TProgramFolderFacts& facts)
{
    return !facts.ProgramDir.isEmpty() && Resolved(facts.ProgramDir) == Resolved(facts.InstalledBinDir);
}

// Relative path to every file of the folder (the files of its subfolders too).
QStringList FilesUnder(const QString& folder)
{
    QStringList files;
    QDirIterator found(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (found.hasNext())
        files << QDir(folder).relativeFilePath(found.next());
    return files;
}

QMap<QString, TShippedCopy> ReadShippedList(const QString& folder)
{
    QMap<QString, TShippedCopy> list;
    QFile file(folder + u'/' + kShippedList);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        // Each line splits at its first two spaces, so a path containing spaces stays whole. A
        // line with fewer than two spaces is skipped.
        const qsizetype first = line.indexOf(' ');
        const qsizetype second = line.indexOf(' ', first + 1);
        if (first > 0 && second > first)
            list.insert(QString::fromUtf8(line.mid(second + 1)),
                { line.left(first), line.mid(first + 1, second - first - 1) });
    }
    return list;
}

// Written whole or not at all: a start cut short keeps the previous list.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    // QSaveFile replaces the target only on commit. The parent folder is made first because copies
    // may land in new subfolders.
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool WriteShippedList(const QString& folder, const QMap<QString, TShippedCopy>& list, QString* error)
{
    QByteArray text;
    for (auto entry = list.cbegin(); entry != list.cend(); ++entry)
        text += entry->Shipped + ' ' + entry->Copy + ' ' + entry.key().toUtf8() + '\n';
    return WriteFileWhole(folder + u'/' + kShippedList, text, error);
}

// A writable copy of a file: the copies are the user's to change.
bool CopyFile(const QString& source, const QString& target, QString* error)
{
    QFile file(source);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1").arg(source);
        return false;
    }
    if (!WriteFileWhole(target, file.readAll(), error))
        return false;
    // The owner write bit is added so the copy can be edited even when the installed file is
    // read-only.
    QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    return true;
}

bool CopyTree(const QString& from, const QString& to, QString* error)
{
    for (const QString& name : FilesUnder(from))
        if (!CopyFile(from + u'/' + name, to + u'/' + name, error))
            return false;
    return true;
}
} // namespace

QByteArray FileChecksum(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // An unreadable file gives an empty checksum, and RefreshProgramFolder treats that as nothing
    // to ship.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

QString ChooseProgramFolder(const TProgramFolderFacts& facts)
{
    QString folder = facts.Home;
    if (folder.isEmpty())
        folder = IsInstalled(facts) ? facts.DataHome + u'/' + kFolderName : facts.ProgramDir;
    return QDir::cleanPath(QDir(folder).absolutePath());
}

QString ProgramFolder()
{
    return ChooseProgramFolder(CurrentFacts()) + u'/';
}

QString ProgramPath(const QString& relative)
{
    // A file chosen outside the program folder is stored with its full path.
    if (QDir::isAbsolutePath(relative))
        return relative;
    return ProgramFolder() + relative;
}

bool SeedProgramFolder(const QString& target, const QString& defaults, QString* error)
{
    const QString folder = QDir::cleanPath(target);
    // Seeding happens only once: an existing folder, even a partial one, is left as it is, and
    // missing defaults are no error.
    if (QFileInfo::exists(folder) || !QFileInfo(defaults).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("cannot make %1").arg(parent);
        return false;
    }
    // Copying into a temporary sibling and renaming it makes the target appear complete or not at
    // all. The temporary folder is deleted on any early return.
    QTemporaryDir copy(parent + QStringLiteral("/.skarvo-first-start-XXXXXX"));
    if (!copy.isValid()) {
        *error = QStringLiteral("cannot write in %1").arg(parent);
        return false;
    }
    if (!CopyTree(defaults, copy.path(), error))
        return false;
    if (!QDir().rename(copy.path(), folder)) {
        // Another start may have made the folder meanwhile: that one stays.
        if (QFileInfo::exists(folder))
            return true;
        *error = QStringLiteral("cannot rename %1 to %2").arg(copy.path(), folder);
        return false;
    }
    // The copy now lives under the target name, so QTemporaryDir must not delete it.
    copy.setAutoRemove(false);
    return true;
}

bool RefreshProgramFolder(
    const QString& target, const QString& defaults, const TContentChecksum& content, QString* error)
{
    const QString folder = QDir::cleanPath(target);
    if (!QFileInfo(defaults).isDir() || !QFileInfo(folder).isDir())
        return true;
    const QMap<QString, TShippedCopy> before = ReadShippedList(folder);
    QMap<QString, TShippedCopy> list = before;
    for (const QString& name : FilesUnder(defaults)) {
        const QString copy = folder + u'/' + name;
        const QByteArray shipped = FileChecksum(defaults + u'/' + name);
        const auto known = before.find(name);
        // Up to date, or the user's own since this shipped version came.
        if (shipped.isEmpty() || (known != before.end() && known->Shipped == shipped))
            continue;
        const bool exists = QFileInfo::exists(copy);
        // A file that is not in the list but already exists is adopted only when its checksum
        // equals the shipped one; otherwise it stays the user's and is not recorded.
        if (known == before.end() && exists) {
            if (FileChecksum(copy) == shipped)
                list[name] = { shipped, content(copy) };
            continue;
        }
        // A copy changed or removed by the user stays the user's.
        if (known != before.end() && (!exists || known->Copy.isEmpty() || content(copy) != known->Copy)) {
            // Recording the new shipped checksum stops this version from being offered again. Copy
            // keeps its old value, so later checks still see the user's change.
            list[name].Shipped = shipped;
            continue;
        }
        // This is reached for a file never seen that does not exist yet, or for a known copy still
        // equal to what was written. For example, a new version of an untouched file overwrites
        // it.
        if (!CopyFile(defaults + u'/' + name, copy, error))
            return false;
        list[name] = { shipped, content(copy) };
    }
    return list == before || WriteShippedList(folder, list, error);
}

bool PrepareProgramFolder(const TProgramFolderFacts& facts, const QString& defaults,
    const TContentChecksum& content, QString* error)
{
    if (!IsInstalled(facts))
        return true;
    const QString folder = ChooseProgramFolder(facts);
    // Seeding comes first. On a freshly seeded folder the refresh then finds each file equal to
    // its shipped version and records it in shipped.list.
    return SeedProgramFolder(folder, defaults, error)
        && (!content || RefreshProgramFolder(folder, defaults, content, error));
}

void PrepareProgramFolder(const TContentChecksum& content)
{
    QString error;
    // A failure is only reported on stderr; the program carries on with whatever the folder holds.
    if (!PrepareProgramFolder(CurrentFacts(), kInstalledDefaults, content, &error))
        std::fprintf(stderr, "skarvo: the program folder did not take the installed files: %s\n",
            qUtf8Printable(error));
}
