/*
 * Reads and writes the line-per-value object files, and supplies the helpers that name them and
 * format their values. Reading turns bytes into trimmed lines and notes whether they were strict
 * UTF-8, which callers use to decide whether a file may be rewritten. Writing passes each value
 * through SingleLineText, ends every line with CR LF behind a byte-order mark and commits through
 * QSaveFile. NewObjectFileName and ObjectFiles turn a folder, name and extension into paths.
 */
#include "MapObjectFile.h"

#include "core/Cp1250.h"
#include "core/Translation.h"
#include "map/MapObject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>

namespace {
constexpr int kMaxFileNameLength = 120;
}

TObjectFileLines ObjectFileLinesOf(const QByteArray& bytes)
{
    // CR LF is tried before the lone CR, so it counts as one break and leaves no empty line
    // between.
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    TObjectFileLines file;
    const QString text = DecodeUtf8OrCp1250(bytes);
    file.Read = true;
    QStringDecoder utf8(QStringDecoder::Utf8);
    [[maybe_unused]] const QString strict = utf8(bytes);
    // Only a separate strict UTF-8 pass decides Rewritable; the text that pass decodes is
    // discarded.
    file.Rewritable = !utf8.hasError();
    for (const QString& line : text.split(lineBreak))
        file.Lines << line.trimmed();
    // The line end of the last value does not start another line.
    if (!file.Lines.isEmpty() && file.Lines.last().isEmpty() && (bytes.endsWith('\n') || bytes.endsWith('\r')))
        file.Lines.removeLast();
    return file;
}

TObjectFileLines ReadObjectFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ObjectFileLinesOf(file.readAll());
}

QByteArray ObjectFileBytes(const QStringList& lines)
{
    QStringList written;
    for (const QString& line : lines)
        written << SingleLineText(line);
    return QByteArray("\xEF\xBB\xBF") + (written.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

bool WriteObjectFile(const QString& path, const QStringList& lines)
{
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = ObjectFileBytes(lines);
    // A short write skips commit, and QSaveFile then drops its temporary file, leaving the old
    // file untouched.
    return file.write(bytes) == bytes.size() && file.commit();
}

QString DecimalCommaText(double value)
{
    // Example: 49.25 gives "49,25"; very small or very large values may come out in exponent form.
    return QString::number(value, 'g', QLocale::FloatingPointShortest).replace(QLatin1Char('.'), QLatin1Char(','));
}

int IntegerOr(const QString& text, int fallback)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : fallback;
}

QString NewObjectFileName(const QString& folder, const QString& name, const QString& extension)
{
    QString safe;
    for (const QChar c : SingleLineText(name))
        safe += (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c)) ? QChar('_') : c;
    while (!safe.isEmpty() && (safe.front() == QLatin1Char('.') || safe.front().isSpace()))
        safe.remove(0, 1);
    // Example: "..a/b" becomes "..a_b", then "a_b"; the cut to 120 characters comes before the
    // final trim.
    safe = safe.left(kMaxFileNameLength).trimmed();
    if (safe.isEmpty())
        safe = QStringLiteral("_");
    const QDir dir(folder);
    QString path = dir.filePath(QStringLiteral("%1.%2").arg(safe, extension));
    // Taken names get _1, _2, ... before the extension until the path is free, e.g. a_b.poi, then
    // a_b_1.poi.
    for (int n = 1; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1_%2.%3").arg(safe).arg(n).arg(extension));
    return path;
}

QStringList ObjectFiles(const QString& folder, const QString& extension)
{
    QStringList paths;
    const QDir dir(folder);
    for (const QString& file :
        dir.entryList({ QStringLiteral("*.") + extension }, QDir::Files | QDir::Readable, QDir::Name))
        paths << dir.filePath(file);
    return paths;
}

QString CoordinateFormatWarning()
{
    return TrText(QString::fromUtf8("Souřadnice jsou ve špatném formátu! Použij formát \"+/-dd.ddddddd\"."));
}
