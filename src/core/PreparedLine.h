#pragma once

#include <QString>
#include <QStringList>

// A prepared device line: "[" D "]" D followed by nine fields, each ended by
// D. The built-in parsers use D = "||".
inline constexpr auto kPreparedLineDelimiter = "||";
inline constexpr int kPreparedLineFieldCount = 9;

// Splits at every occurrence of the delimiter. Text without the delimiter (or
// an empty delimiter) gives an empty list; a trailing remainder is kept only
// when not empty. With expectedCount > 0 the list is cut or padded to it.
QStringList SplitByDelimiter(const QString& text, int expectedCount, const QString& delimiter);

// The delimiter declared in the line's header; the default when it has no "]".
QString LineDelimiterOf(const QString& line, const QString& defaultDelimiter);

// Removes the header "[" D "]" D (by length; nothing when D is empty).
void StripLineHeader(QString& line);

// The nine fields of a prepared line, decoded as every consumer does it.
struct TPreparedLineFields
{
    bool Online = false;
    QString Attributes;
    QString Mac;
    QString Ssid;
    QString RadioName;
    int Freq = -1;
    int Level = -1;
    int Noise = -1;
    int SNR = -1;
};

TPreparedLineFields DecodePreparedLine(const QString& line);

// Builds one line in the built-in parsers' form.
QString ComposePreparedLine(const QStringList& nineFields, const QString& delimiter = kPreparedLineDelimiter);
