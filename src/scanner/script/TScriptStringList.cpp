/*
 * Converts a string list to and from line text and delimited text. SetText splits at CR LF, LF or
 * CR. The delimited forms quote an item that holds the quote, the delimiter or, unless strict, any
 * blank, doubling each quote inside it. Splitting reads quoted items through ExtractQuoted; unless
 * strict, it also ends an unquoted item at a blank and skips blanks around delimiters.
 */
#include "TScriptStringList.h"

namespace {

bool IsBlank(QChar c)
{
    // Control characters and space; code 0 does not count as blank.
    return c.unicode() >= 1 && c.unicode() <= u' ';
}

// The quoted text starting at text[pos] (which is the quote): doubled quotes
// stand for one, the text ends at the closing quote or at the end of the
// text. pos is left after the closing quote.
QString ExtractQuoted(const QString& text, qsizetype& pos, QChar quote)
{
    QString result;
    // Skips the opening quote; a missing closing quote takes the rest of the text.
    ++pos;
    while (pos < text.size()) {
        const QChar c = text.at(pos++);
        if (c != quote) {
            result += c;
            continue;
        }
        // With the quote ', the text 'a''b' yields a'b.
        if (pos < text.size() && text.at(pos) == quote) {
            result += quote;
            ++pos;
            continue;
        }
        break;
    }
    return result;
}

} // namespace

TScriptStringList::TScriptStringList(const TScriptClass& objectClass)
    : TScriptObject(objectClass)
{
}

int TScriptStringList::IndexOf(const QString& text) const
{
    const Qt::CaseSensitivity cs = CaseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (qsizetype i = 0; i < Items.size(); ++i) {
        if (Items.at(i).compare(text, cs) == 0)
            return static_cast<int>(i);
    }
    return -1;
}

QString TScriptStringList::Text() const
{
    QString text;
    for (const QString& item : Items) {
        text += item;
        text += u"\r\n";
    }
    return text;
}

void TScriptStringList::SetText(const QString& text)
{
    Items.clear();
    qsizetype start = 0;
    const qsizetype size = text.size();
    while (start < size) {
        qsizetype end = start;
        while (end < size && text.at(end) != u'\r' && text.at(end) != u'\n')
            ++end;
        Items.append(text.mid(start, end - start));
        // CR then LF make one break: "a\r\nb" gives a and b, but "a\n\rb" gives a, an empty item
        // and b.
        if (end < size && text.at(end) == u'\r')
            ++end;
        if (end < size && text.at(end) == u'\n')
            ++end;
        start = end;
    }
}

QString TScriptStringList::JoinDelimited(QChar delimiter, QChar quote, bool strict) const
{
    // A lone empty item joins to two quotes, so it differs from an empty list, which joins to
    // empty text.
    if (Items.size() == 1 && Items.first().isEmpty())
        return QString(quote) + quote;
    QString result;
    for (qsizetype i = 0; i < Items.size(); ++i) {
        const QString& item = Items.at(i);
        bool needsQuotes = false;
        for (const QChar c : item) {
            if (c == quote || c == delimiter || (!strict && IsBlank(c))) {
                needsQuotes = true;
                break;
            }
        }
        if (i > 0)
            result += delimiter;
        if (needsQuotes) {
            QString doubled = item;
            doubled.replace(quote, QString(quote) + quote);
            result += quote + doubled + quote;
        } else {
            result += item;
        }
    }
    return result;
}

void TScriptStringList::SplitDelimited(const QString& text, QChar delimiter, QChar quote, bool strict)
{
    Items.clear();
    qsizetype pos = 0;
    const qsizetype size = text.size();
    auto skipBlanks = [&] {
        if (!strict) {
            while (pos < size && IsBlank(text.at(pos)))
                ++pos;
        }
    };
    skipBlanks();
    while (pos < size) {
        if (text.at(pos) == quote) {
            Items.append(ExtractQuoted(text, pos, quote));
        } else {
            const qsizetype start = pos;
            // Unless strict, an unquoted item also ends at a blank, so "a b" splits into a and b.
            while (pos < size && text.at(pos) != delimiter && (strict || text.at(pos).unicode() > u' '))
                ++pos;
            Items.append(text.mid(start, pos - start));
        }
        skipBlanks();
        if (pos < size && text.at(pos) == delimiter) {
            // A delimiter that is the very last character adds an empty last item: "a," gives a
            // and an empty item, while "a, " non-strict gives only a.
            if (pos + 1 == size)
                Items.append(QString());
            ++pos;
            skipBlanks();
        }
    }
}

QString TScriptStringList::DelimitedText() const
{
    return JoinDelimited(Delimiter, QuoteChar, StrictDelimiter);
}

void TScriptStringList::SetDelimitedText(const QString& text)
{
    SplitDelimited(text, Delimiter, QuoteChar, StrictDelimiter);
}

QString TScriptStringList::CommaText() const
{
    // CommaText ignores the list's own Delimiter, QuoteChar and StrictDelimiter.
    return JoinDelimited(u',', u'"', false);
}

void TScriptStringList::SetCommaText(const QString& text)
{
    SplitDelimited(text, u',', u'"', false);
}

void TScriptStringList::Release()
{
    Items.clear();
}
