/*
 * Reads and writes files under the "scripts" folder. Reading takes the raw bytes and decodes them
 * with DecodeUtf8OrCp1250. Writing goes through WriteText, which turns every line break into CR LF
 * and puts a byte-order mark first. Scripts are written only over files that already exist, while
 * sample files also get their folder created.
 */
#include "ScriptFiles.h"

#include "core/Cp1250.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace {

bool WriteText(const QString& path, const QString& text)
{
    QString crlf = text;
    // "\r\n" is tried first so a CR LF stays one break: "a\nb\r\nc\r" becomes "a\r\nb\r\nc\r\n".
    crlf.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write("\xEF\xBB\xBF");
    file.write(crlf.toUtf8());
    // QSaveFile replaces the target only when the commit succeeds; if writing fails, the old file
    // is left as it was.
    return file.commit();
}

} // namespace

QString ScriptsFilePath(const QString& programFolder, const QString& fileName)
{
    // Plain joining, so programFolder must already end with a separator.
    return programFolder + QLatin1String(kScriptsFolder) + "/" + fileName;
}

QString ReadScriptsFile(const QString& programFolder, const QString& fileName)
{
    QFile file(ScriptsFilePath(programFolder, fileName));
    // A missing or unreadable file gives the same empty text as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return DecodeUtf8OrCp1250(file.readAll());
}

bool WriteScriptFile(const QString& programFolder, const QString& fileName, const QString& script)
{
    const QString path = ScriptsFilePath(programFolder, fileName);
    if (!QFileInfo(path).isFile())
        return false;
    return WriteText(path, script.trimmed());
}

bool WriteSampleFile(const QString& programFolder, const QString& fileName, const QString& text)
{
    const QString path = ScriptsFilePath(programFolder, fileName);
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    return WriteText(path, text);
}
