#include "TerminalCodes.h"

#include <QRegularExpression>
#include <bitset>
#include <vector>

namespace {

constexpr char16_t kEscape = 27;
// No pattern matches more characters than this (ESC [ 3 digits ; " 20 "), so
// a match is tried on no more of the text.
constexpr qsizetype kLongestMatch = 32;

// Every pattern starts with ESC and one or two known characters: the lead
// ("#" stands for any digit). A pattern whose lead is nowhere in the text
// cannot match, which spares most of the work on a screen. Patterns without
// wildcards are removed as plain text, which gives the same result faster.
struct Pattern
{
    const char* lead;
    const char* text;
    bool regex;
};

// Applied one after another in this order; a later pattern may match what an
// earlier removal joined together.
constexpr Pattern kPatterns[] = {
    { "[c", "\033[c", false },
    { "[#", R"(\e\[\d{1,10}0c)", true },
    { "[5", "\033[5n", false },
    { "[0", "\033[0n", false },
    { "[3", "\033[3n", false },
    { "[6", "\033[6n", false },
    { "[#", R"(\e\[\d{1,10};\d{1,10}R)", true },
    { "c", "\033c", false },
    { "[7", "\033[7h", false },
    { "[7", "\033[7l", false },
    { "(", "\033(", false },
    { ")", "\033)", false },
    { "[f", "\033[f", false },
    { "[;", "\033[;f", false },
    { "[H", "\033[H", false },
    { "E", "\033E", false },
    { "[;", "\033[;H", false },
    { "[#", R"(\e\[\d{1,10};\d{1,10}H)", true },
    { "[#", R"(\e\[\d{1,10}A)", true },
    { "[#", R"(\e\[\d{1,10}B)", true },
    { "[#", R"(\e\[\d{1,10}C)", true },
    { "[#", R"(\e\[\d{1,10}D)", true },
    { "[#", R"(\e\[\d{1,10};\d{1,10}f)", true },
    { "[s", "\033[s", false },
    { "[u", "\033[u", false },
    { "7", "\0337", false },
    { "8", "\0338", false },
    { "[r", "\033[r", false },
    { "[#", R"(\e\[\d{1,10};\d{1,10}r)", true },
    { "D", "\033D", false },
    { "M", "\033M", false },
    { "H", "\033H", false },
    { "[g", "\033[g", false },
    { "[3", "\033[3g", false },
    { "[K", "\033[K", false },
    { "[1", "\033[1K", false },
    { "[2", "\033[2K", false },
    { "[J", "\033[J", false },
    { "[0", "\033[0J", false },
    { "[1", "\033[1J", false },
    { "[2", "\033[2J", false },
    { "[i", "\033[i", false },
    { "[1", "\033[1i", false },
    { "[4", "\033[4i", false },
    { "[5", "\033[5i", false },
    { "[#", R"(\e\[\d{1,3};"\S{1,20}")", true },
    { "[#", R"(\e\[(\d{1,3};)?(\d{1,3}){1}m)", true },
};

std::vector<qsizetype> EscapePositions(const QString& text)
{
    std::vector<qsizetype> positions;
    for (qsizetype i = text.indexOf(QChar(kEscape)); i >= 0; i = text.indexOf(QChar(kEscape), i + 1))
        positions.push_back(i);
    return positions;
}

// Which characters follow ESC, and which follow ESC "[", in the text.
struct Leads
{
    std::bitset<128> afterEscape;
    std::bitset<128> afterBracket;
    bool digitAfterBracket = false;

    Leads(const QString& text, const std::vector<qsizetype>& escapes)
    {
        const qsizetype size = text.size();
        for (const qsizetype i : escapes) {
            if (i + 1 >= size)
                break;
            const char16_t next = text.at(i + 1).unicode();
            if (next < 128)
                afterEscape.set(next);
            if (next != '[' || i + 2 >= size)
                continue;
            const char16_t third = text.at(i + 2).unicode();
            if (third < 128)
                afterBracket.set(third);
            digitAfterBracket = digitAfterBracket || (third >= '0' && third <= '9');
        }
    }

    bool Has(const char* lead) const
    {
        if (lead[0] != '[' || lead[1] == '\0')
            return afterEscape.test(static_cast<unsigned char>(lead[0]));
        return lead[1] == '#' ? digitAfterBracket : afterBracket.test(static_cast<unsigned char>(lead[1]));
    }
};

// Whether the text at position at (an ESC) goes on with the lead.
bool LeadAt(QStringView text, qsizetype at, const char* lead)
{
    for (qsizetype k = 0; lead[k] != '\0'; ++k) {
        if (at + 1 + k >= text.size())
            return false;
        const QChar c = text[at + 1 + k];
        if (lead[k] == '#' ? !c.isDigit() || c.unicode() > '9' : c != QLatin1Char(lead[k]))
            return false;
    }
    return true;
}

// Removes every match of the pattern, left to right and without overlaps as
// QString::remove does. Every match starts at an ESC (escapes: their
// positions) with the pattern's lead, so only those places are tried. True
// when anything was removed.
bool RemoveMatches(QString& text, const std::vector<qsizetype>& escapes, const Pattern& pattern,
                   const QRegularExpression& expression)
{
    const QLatin1StringView literal(pattern.text);
    QString kept;
    qsizetype copied = 0;
    for (const qsizetype i : escapes) {
        if (i < copied || !LeadAt(text, i, pattern.lead))
            continue;
        qsizetype length = 0;
        if (!pattern.regex) {
            length = QStringView(text).sliced(i).startsWith(literal) ? literal.size() : 0;
        } else {
            const QRegularExpressionMatch match =
                expression.match(QStringView(text).sliced(i).left(kLongestMatch), 0,
                                 QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            length = match.hasMatch() ? match.capturedLength() : 0;
        }
        if (length == 0)
            continue;
        kept.append(QStringView(text).sliced(copied, i - copied));
        copied = i + length;
    }
    if (copied == 0)
        return false;
    kept.append(QStringView(text).sliced(copied));
    text = kept;
    return true;
}

// One compiled set per thread: the controller and the tools strip in parallel.
const std::vector<QRegularExpression>& Compiled()
{
    thread_local const std::vector<QRegularExpression> compiled = [] {
        std::vector<QRegularExpression> patterns;
        for (const Pattern& pattern : kPatterns) {
            QRegularExpression expression(pattern.regex ? QString::fromLatin1(pattern.text) : QString());
            expression.optimize();
            patterns.push_back(std::move(expression));
        }
        return patterns;
    }();
    return compiled;
}

} // namespace

QString StripTerminalCodes(const QString& text)
{
    QString result = text;
    result.remove(QChar(0));
    if (!result.contains(QChar(kEscape)))
        return result;
    const std::vector<QRegularExpression>& compiled = Compiled();
    std::vector<qsizetype> escapes = EscapePositions(result);
    Leads leads(result, escapes);
    for (size_t i = 0; i < compiled.size(); ++i) {
        if (!leads.Has(kPatterns[i].lead) || !RemoveMatches(result, escapes, kPatterns[i], compiled[i]))
            continue;
        // A removal can bring new leads together; look again.
        escapes = EscapePositions(result);
        leads = Leads(result, escapes);
    }
    return result;
}
