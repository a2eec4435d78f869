/*
 * Turns source text into a vector of tokens, tracking 1-based lines and columns as it reads. Next
 * skips blanks and comments, records where the token starts, then chooses by the first character
 * between the number, string and word readers or the symbol table, and stamps the token with that
 * start position. Only Advance moves the position, so line counting is the same for CR, LF and CR
 * LF everywhere. Errors throw TScriptCompileError at the position where the faulty construct
 * began, which for comments, strings and numbers is their first character.
 */
#include "TScriptLexer.h"

#include "TScriptCompileError.h"

#include <QSet>

namespace {

// Reserved words. Words of Pascal this language does not offer are reserved
// too, so that using one gives a clear message instead of "unknown name".
const QSet<QString>& Keywords()
{
    static const QSet<QString> words{
        "and", "array", "as", "asm", "begin", "case", "class", "const", "div", "do", "downto", "else", "end",
        "except", "file", "finalization", "finally", "for", "function", "goto", "if", "implementation", "in",
        "inherited", "initialization", "interface", "is", "label", "mod", "not", "object", "of", "or", "packed",
        "procedure", "program", "raise", "record", "repeat", "set", "shl", "shr", "then", "to", "try", "type",
        "unit", "until", "uses", "var", "while", "with", "xor"};
    return words;
}

bool IsWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

bool IsWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

bool IsHexDigit(QChar c)
{
    return c.isDigit() || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

} // namespace

std::vector<TScriptToken> TScriptLexer::Tokenize(const QString& source)
{
    TScriptLexer lexer(source);
    std::vector<TScriptToken> tokens;
    // The End token is pushed too and stops the loop, so the vector is never empty and its last
    // token is End.
    do {
        tokens.push_back(lexer.Next());
    } while (tokens.back().Kind != TScriptTokenKind::End);
    return tokens;
}

TScriptLexer::TScriptLexer(const QString& source)
    : FSource(source)
{
}

QChar TScriptLexer::At(qsizetype offset) const
{
    const qsizetype pos = FPos + offset;
    // Reading past the end yields a null QChar, which matches none of the character tests, so
    // lookahead never indexes out of range.
    return pos < FSource.size() ? FSource.at(pos) : QChar();
}

void TScriptLexer::Advance(qsizetype count)
{
    // Stops at the end of the source even when count reaches past it.
    for (qsizetype i = 0; i < count && FPos < FSource.size(); ++i) {
        const QChar c = FSource.at(FPos++);
        // CR LF, LF and a lone CR each end a line.
        if (c == u'\n' || (c == u'\r' && At() != u'\n')) {
            ++FLine;
            FColumn = 1;
        } else if (c != u'\r') {
            ++FColumn;
        }
    }
}

void TScriptLexer::Fail(int line, int column, const QString& format, const QVariantList& arguments) const
{
    throw TScriptCompileError{TScriptMessage{line, column, format, arguments}};
}

void TScriptLexer::SkipBlanksAndComments()
{
    for (;;) {
        while (FPos < FSource.size() && At().isSpace())
            Advance();
        // Saved before the comment is entered, so an unterminated comment is reported at its
        // opening.
        const int line = FLine;
        const int column = FColumn;
        if (At() == u'/' && At(1) == u'/') {
            // Stops before the line break, which the blank skipping of the next pass consumes.
            while (FPos < FSource.size() && At() != u'\n' && At() != u'\r')
                Advance();
        } else if (At() == u'{') {
            while (FPos < FSource.size() && At() != u'}')
                Advance();
            if (FPos >= FSource.size())
                Fail(line, column, "Neukončený komentář");
            Advance();
        } else if (At() == u'(' && At(1) == u'*') {
            Advance(2);
            // Comments do not nest: the first "*)" ends a "(*" comment, just as the first "}" ends
            // a "{" one.
            while (FPos < FSource.size() && !(At() == u'*' && At(1) == u')'))
                Advance();
            if (FPos >= FSource.size())
                Fail(line, column, "Neukončený komentář");
            Advance(2);
        } else {
            return;
        }
    }
}

TScriptToken TScriptLexer::Next()
{
    SkipBlanksAndComments();
    TScriptToken token;
    token.Line = FLine;
    token.Column = FColumn;
    // At the end of the source the token carries the position after the last blank or comment.
    if (FPos >= FSource.size())
        return token;
    const QChar c = At();
    TScriptToken read;
    // "$" starts a number only when a hex digit follows; otherwise it reaches the symbol check,
    // where it is refused.
    if (c.isDigit() || (c == u'$' && IsHexDigit(At(1))))
        read = ReadNumber();
    else if (c == u'\'' || c == u'#')
        read = ReadString();
    else if (IsWordStart(c))
        read = ReadWord();
    else {
        // Two-character symbols are tried first so ":=" and ".." are not split into single
        // characters.
        static const char* const pairs[] = {":=", "<>", "<=", ">=", ".."};
        read.Kind = TScriptTokenKind::Symbol;
        for (const char* pair : pairs) {
            if (c == QLatin1Char(pair[0]) && At(1) == QLatin1Char(pair[1])) {
                read.Text = QString::fromLatin1(pair);
                Advance(2);
                break;
            }
        }
        if (read.Text.isEmpty()) {
            if (!QStringLiteral("+-*/=<>()[],;:.^@").contains(c))
                Fail(FLine, FColumn, "Neplatný znak \"%s\"", {QString(c)});
            read.Text = QString(c);
            Advance();
        }
    }
    read.Line = token.Line;
    read.Column = token.Column;
    return read;
}

TScriptToken TScriptLexer::ReadNumber()
{
    TScriptToken token;
    const int line = FLine;
    const int column = FColumn;
    const qsizetype start = FPos;
    if (At() == u'$') {
        Advance();
        while (IsHexDigit(At()))
            Advance();
        bool ok = false;
        // The digits after "$" are read unsigned; converting to qint64 wraps values above the
        // signed maximum, so $FFFFFFFFFFFFFFFF becomes -1.
        const quint64 value = FSource.mid(start + 1, FPos - start - 1).toULongLong(&ok, 16);
        if (!ok)
            Fail(line, column, "Neplatné číslo \"%s\"", {FSource.mid(start, FPos - start)});
        token.Kind = TScriptTokenKind::Integer;
        token.IntValue = static_cast<qint64>(value);
        token.Text = FSource.mid(start, FPos - start);
        return token;
    }
    while (At().isDigit())
        Advance();
    bool real = false;
    // A dot counts as a decimal point only when a digit follows, so "1..5" reads as 1, "..", 5.
    if (At() == u'.' && At(1).isDigit()) {
        real = true;
        Advance();
        while (At().isDigit())
            Advance();
    }
    // An exponent is taken only when digits follow it, so "2e" reads as the number 2 followed by
    // the word e.
    if ((At() == u'e' || At() == u'E')
        && (At(1).isDigit() || ((At(1) == u'+' || At(1) == u'-') && At(2).isDigit()))) {
        real = true;
        // Skips the "e" together with either the sign or the first exponent digit.
        Advance(2);
        while (At().isDigit())
            Advance();
    }
    token.Text = FSource.mid(start, FPos - start);
    bool ok = false;
    if (real) {
        token.Kind = TScriptTokenKind::Real;
        token.RealValue = token.Text.toDouble(&ok);
    } else {
        token.Kind = TScriptTokenKind::Integer;
        // A decimal integer too large for qint64, such as 9223372036854775808, fails the
        // conversion and is reported.
        token.IntValue = token.Text.toLongLong(&ok);
    }
    if (!ok)
        Fail(line, column, "Neplatné číslo \"%s\"", {token.Text});
    return token;
}

int TScriptLexer::ReadCharCode()
{
    const int line = FLine;
    const int column = FColumn;
    Advance(); // '#'
    const qsizetype start = FPos;
    bool ok = false;
    uint code = 0;
    // "#$" takes hex digits and "#" alone takes decimal; a "#" with no digits gives an empty text,
    // which fails the conversion.
    if (At() == u'$') {
        Advance();
        while (IsHexDigit(At()))
            Advance();
        code = FSource.mid(start + 1, FPos - start - 1).toUInt(&ok, 16);
    } else {
        while (At().isDigit())
            Advance();
        code = FSource.mid(start, FPos - start).toUInt(&ok);
    }
    // Codes above 0xFFFF are refused because each code becomes a single UTF-16 unit.
    if (!ok || code > 0xFFFF)
        Fail(line, column, "Neplatný kód znaku \"#%s\"", {FSource.mid(start, FPos - start)});
    return static_cast<int>(code);
}

TScriptToken TScriptLexer::ReadString()
{
    TScriptToken token;
    token.Kind = TScriptTokenKind::String;
    for (;;) {
        // Quoted parts and character codes written next to each other form one string token,
        // joined in order.
        if (At() == u'#') {
            token.Text += QChar(static_cast<char16_t>(ReadCharCode()));
        } else if (At() == u'\'') {
            const int line = FLine;
            const int column = FColumn;
            Advance();
            for (;;) {
                // A line break or the end of the source inside quotes fails at the opening quote.
                if (FPos >= FSource.size() || At() == u'\n' || At() == u'\r')
                    Fail(line, column, "Neukončený řetězec");
                if (At() == u'\'') {
                    // A doubled quote is an escaped quote: the first is skipped and the second
                    // appended, so 'it''s' gives it's.
                    if (At(1) != u'\'')
                        break;
                    Advance();
                }
                token.Text += At();
                Advance();
            }
            // Consumes the closing quote.
            Advance();
        } else {
            return token;
        }
    }
}

TScriptToken TScriptLexer::ReadWord()
{
    TScriptToken token;
    const qsizetype start = FPos;
    while (IsWordPart(At()))
        Advance();
    token.Text = FSource.mid(start, FPos - start);
    // Keywords match in any case and are stored in lowercase; identifiers keep the spelling of the
    // source.
    const QString lower = token.Text.toLower();
    if (Keywords().contains(lower)) {
        token.Kind = TScriptTokenKind::Keyword;
        token.Text = lower;
    } else {
        token.Kind = TScriptTokenKind::Identifier;
    }
    return token;
}
