/*
 * Gives each test a temporary folder and points SKARVO_HOME at it until the object is destroyed,
 * then restores or unsets the variable. Helpers write and read files relative to that folder. The
 * fixture helpers instead resolve names under the folder named by SKARVO_FIXTURES.
 */
#include "TestProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

TestProgramFolder::TestProgramFolder()
    : previousHome_(qgetenv("SKARVO_HOME")), hadPreviousHome_(qEnvironmentVariableIsSet("SKARVO_HOME"))
{
    // Throws rather than pointing SKARVO_HOME at a folder that does not exist.
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary program folder");
    qputenv("SKARVO_HOME", dir_.path().toUtf8());
}

TestProgramFolder::~TestProgramFolder()
{
    if (hadPreviousHome_)
        qputenv("SKARVO_HOME", previousHome_);
    else
        qunsetenv("SKARVO_HOME");
}

QString TestProgramFolder::path() const
{
    return dir_.path() + "/";
}

QString TestProgramFolder::filePath(const QString& relative) const
{
    return path() + relative;
}

void TestProgramFolder::writeFile(const QString& relative, const QByteArray& bytes) const
{
    const QString full = filePath(relative);
    // Creates missing parent folders first, so "a/b/c.txt" can be written into an empty folder.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile file(full);
    // A short write counts as a failure, just like a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + full.toStdString());
}

QByteArray TestProgramFolder::readFile(const QString& relative) const
{
    QFile file(filePath(relative));
    // A missing or unreadable file reads as empty, whereas ReadFixture throws.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString FixturePath(const QString& relative)
{
    // With SKARVO_FIXTURES unset, the result is "/" followed by the relative name.
    return qEnvironmentVariable("SKARVO_FIXTURES") + "/" + relative;
}

QByteArray ReadFixture(const QString& relative)
{
    QFile file(FixturePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("missing fixture " + relative.toStdString());
    return file.readAll();
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
