#pragma once

#include <QString>
#include <QTemporaryDir>

// A fresh, empty program folder for one test: SKARVO_HOME points at it while
// the object lives and is restored afterwards.
class TestProgramFolder
{
public:
    TestProgramFolder();
    ~TestProgramFolder();
    TestProgramFolder(const TestProgramFolder&) = delete;
    TestProgramFolder& operator=(const TestProgramFolder&) = delete;

    // Folder path with a trailing "/".
    QString path() const;
    QString filePath(const QString& relative) const;
    void writeFile(const QString& relative, const QByteArray& bytes) const;
    QByteArray readFile(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
    bool hadPreviousHome_;
};

// Absolute path of a file in tests/fixtures.
QString FixturePath(const QString& relative);
QByteArray ReadFixture(const QString& relative);

// Bytes of any file; empty when it cannot be read.
QByteArray FileBytes(const QString& path);
