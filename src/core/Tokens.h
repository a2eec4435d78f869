#pragma once

#include <QChar>
#include <QString>

// A delimited text is a row of tokens each ended by the delimiter; a text not
// ending in the delimiter is read as if it did ("MAC;LAT;LON").

// 1-based number of the first token that, trimmed, equals `token`; -1 if none.
int TokenIndexOf(const QString& text, const QString& token, QChar delimiter);
// The index-th token (1-based), trimmed; empty when there are fewer tokens.
QString TokenAt(const QString& text, int index, QChar delimiter);
