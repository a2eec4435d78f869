/*
 * Finds and fetches the 1-based tokens of a delimited text, compared and returned trimmed.
 */
#include "Tokens.h"

#include <QStringList>

namespace {

QStringList TokensOf(const QString& text, QChar delimiter)
{
    // Empty tokens between two delimiters stay and keep their place in the numbering: "A;;B" has
    // three tokens.
    QStringList tokens = text.split(delimiter);
    // The last delimiter ends the last token; nothing follows it.
    if (text.endsWith(delimiter))
        tokens.removeLast();
    return tokens;
}

} // namespace

int TokenIndexOf(const QString& text, const QString& token, QChar delimiter)
{
    const QStringList tokens = TokensOf(text, delimiter);
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        // For "MAC; LAT;LON", the token LAT gives 2.
        if (tokens.at(i).trimmed() == token)
            return static_cast<int>(i) + 1;
    }
    return -1;
}

QString TokenAt(const QString& text, int index, QChar delimiter)
{
    const QStringList tokens = TokensOf(text, delimiter);
    return index >= 1 && index <= tokens.size() ? tokens.at(index - 1).trimmed() : QString();
}
