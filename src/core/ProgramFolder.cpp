#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramFolder()
{
    QString folder = qEnvironmentVariable("SKARVO_HOME");
    if (folder.isEmpty())
        folder = QCoreApplication::applicationDirPath();
    folder = QDir::cleanPath(QDir(folder).absolutePath());
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

QString ProgramPath(const QString& relative)
{
    // A file chosen outside the program folder is stored with its full path.
    if (QDir::isAbsolutePath(relative))
        return relative;
    return ProgramFolder() + relative;
}
