#pragma once

#include <QString>
#include <QStringList>

// The small text files of favourite points (.poi) and drawings (.drw): one
// value per line, UTF-8.

// A file's lines, each trimmed; CR LF, CR and LF all end a line.
struct TObjectFileLines
{
    bool Read = false;
    QStringList Lines;
    // False when the file is not UTF-8 (an older installation's
    // Windows-1250, or damage): it is read as well as it goes, but writing
    // it back would change what the user did not touch.
    bool Rewritable = false;
};
TObjectFileLines ReadObjectFile(const QString& path);
TObjectFileLines ObjectFileLinesOf(const QByteArray& bytes);
// The lines joined by CR LF, UTF-8 with a byte-order mark; a line break
// inside a value is written as a blank so that no later line moves.
QByteArray ObjectFileBytes(const QStringList& lines);
// Written through a temporary file that replaces the old one only when
// complete. Creates the folder. False on failure.
bool WriteObjectFile(const QString& path, const QStringList& lines);

// A number with "," as the decimal separator, as short as reads back exactly.
QString DecimalCommaText(double value);
// The fallback when the text is not a whole number.
int IntegerOr(const QString& text, int fallback);

// A free file name in the folder for an object's name: name.ext, else
// name_1.ext, name_2.ext, ... The name is made safe for a file name first:
// path separators, characters that other systems refuse and control
// characters become "_", leading dots and blanks go, and it is shortened;
// the name kept inside the file stays as typed.
QString NewObjectFileName(const QString& folder, const QString& name, const QString& extension);
// Full paths of the folder's files with that extension, sorted by name;
// empty while the folder does not exist.
QStringList ObjectFiles(const QString& folder, const QString& extension);

// The warning written into a file whose coordinates do not convert.
QString CoordinateFormatWarning();
