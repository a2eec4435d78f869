#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>

namespace {
// The folders an installation puts the program and its defaults in (the build
// configuration's install prefix, e.g. /usr/bin and /usr/share/skarvo).
const QString kInstalledBinDir = QStringLiteral(SKARVO_INSTALL_BINDIR);
const QString kInstalledDefaults = QStringLiteral(SKARVO_INSTALL_DEFAULTS);
const QString kFolderName = QStringLiteral("skarvo");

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

bool CopyTree(const QString& from, const QString& to, QString* error)
{
    QDirIterator files(from, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString source = files.next();
        const QString target = to + u'/' + QDir(from).relativeFilePath(source);
        if (!QDir().mkpath(QFileInfo(target).absolutePath()) || !QFile::copy(source, target)) {
            *error = QStringLiteral("cannot copy %1 to %2").arg(source, target);
            return false;
        }
        // The copies are the user's to change.
        QFile::setPermissions(target, QFile::permissions(target) | QFile::WriteOwner);
    }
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

void PrepareProgramFolder()
{
    const TProgramFolderFacts facts = CurrentFacts();
    if (!IsInstalled(facts))
        return;
    QString error;
    if (!SeedProgramFolder(ChooseProgramFolder(facts), kInstalledDefaults, &error))
        std::fprintf(stderr, "skarvo: the program folder was not made: %s\n", qUtf8Printable(error));
}
