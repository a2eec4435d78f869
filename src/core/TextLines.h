#pragma once

#include <QString>
#include <QStringList>

// Text <-> list of lines the way the controller hands screens around: lines
// break at CR LF, CR or LF; a final line break adds no empty line.
QStringList SplitTextLines(const QString& text);

// Every line followed by CR LF.
QString JoinTextLines(const QStringList& lines);

// The line break of the program's messages and of the text files it writes.
inline const QString kCrLf = QStringLiteral("\r\n");
