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
// In the program folder, in the form of sha256sum's output ("<hex>  <path>").
const QString kShippedList = QStringLiteral("shipped.sha256");

QString Resolved(const QString& folder)
{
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

// Hex SHA-256 of a file; empty when it cannot be read.
QByteArray Checksum(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return {};
    return hash.result().toHex();
}

QMap<QString, QByteArray> ReadShippedList(const QString& folder)
{
    QMap<QString, QByteArray> list;
    QFile file(folder + u'/' + kShippedList);
    if (!file.open(QIODevice::ReadOnly))
        return list;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        const qsizetype gap = line.indexOf("  ");
        if (gap > 0)
            list.insert(QString::fromUtf8(line.mid(gap + 2)), line.left(gap));
    }
    return list;
}

// Written whole or not at all: a start cut short keeps the previous list.
bool WriteFileWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !file.open(QIODevice::WriteOnly)
        || file.write(bytes) != bytes.size() || !file.commit()) {
        *error = QStringLiteral("cannot write %1").arg(path);
        return false;
    }
    return true;
}

bool WriteShippedList(const QString& folder, const QMap<QString, QByteArray>& list, QString* error)
{
    QByteArray text;
    for (auto entry = list.cbegin(); entry != list.cend(); ++entry)
        text += entry.value() + "  " + entry.key().toUtf8() + '\n';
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
    if (QFileInfo::exists(folder) || !QFileInfo(defaults).isDir())
        return true;
    const QString parent = QFileInfo(folder).absolutePath();
    if (!QDir().mkpath(parent)) {
        *error = QStringLiteral("cannot make %1").arg(parent);
        return false;
    }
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
    copy.setAutoRemove(false);
    return true;
}

bool RefreshProgramFolder(const QString& target, const QString& defaults, QString* error)
{
    const QString folder = QDir::cleanPath(target);
    if (!QFileInfo(defaults).isDir() || !QFileInfo(folder).isDir())
        return true;
    const QMap<QString, QByteArray> before = ReadShippedList(folder);
    QMap<QString, QByteArray> list = before;
    for (const QString& name : FilesUnder(defaults)) {
        const QString copy = folder + u'/' + name;
        const QByteArray shipped = Checksum(defaults + u'/' + name);
        if (shipped.isEmpty())
            continue;
        const QByteArray users = Checksum(copy);
        if (users != shipped) {
            // A file is still the shipped one when it matches what was copied
            // in, or when it was never there; removed or changed, it is the user's.
            const QByteArray copied = before.value(name);
            const bool shippedOne
                = QFileInfo::exists(copy) ? !users.isEmpty() && users == copied : copied.isEmpty();
            if (!shippedOne)
                continue;
            if (!CopyFile(defaults + u'/' + name, copy, error))
                return false;
        }
        list[name] = shipped;
    }
    return list == before || WriteShippedList(folder, list, error);
}

bool PrepareProgramFolder(const TProgramFolderFacts& facts, const QString& defaults, QString* error)
{
    if (!IsInstalled(facts))
        return true;
    const QString folder = ChooseProgramFolder(facts);
    return SeedProgramFolder(folder, defaults, error) && RefreshProgramFolder(folder, defaults, error);
}

void PrepareProgramFolder()
{
    QString error;
    if (!PrepareProgramFolder(CurrentFacts(), kInstalledDefaults, &error))
        std::fprintf(stderr, "skarvo: the program folder did not take the installed files: %s\n",
            qUtf8Printable(error));
}
