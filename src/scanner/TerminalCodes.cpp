#include "TerminalCodes.h"

#include <QRegularExpression>
#include <bitset>
#include <vector>

namespace {

constexpr char16_t kEscape = 27;

// Every pattern starts with ESC and one or two known characters: the lead
// ("#" stands for any digit). A pattern whose lead is nowhere in the text
// cannot match, which spares most of the regular expressions on a screen.
struct Pattern
{
    const char* lead;
    const char* source;
};

// Applied one after another in this order; a later pattern may match what an
// earlier removal joined together.
constexpr Pattern kPatterns[] = {
    { "[c", R"(\e\[c)" },
    { "[#", R"(\e\[\d{1,10}0c)" },
    { "[5", R"(\e\[5n)" }, { "[0", R"(\e\[0n)" }, { "[3", R"(\e\[3n)" }, { "[6", R"(\e\[6n)" },
    { "[#", R"(\e\[\d{1,10};\d{1,10}R)" },
    { "c", R"(\ec)" },
    { "[7", R"(\e\[7h)" }, { "[7", R"(\e\[7l)" },
    { "(", R"(\e\()" }, { ")", R"(\e\))" },
    { "[f", R"(\e\[f)" }, { "[;", R"(\e\[;f)" }, { "[H", R"(\e\[H)" }, { "E", R"(\eE)" }, { "[;", R"(\e\[;H)" },
    { "[#", R"(\e\[\d{1,10};\d{1,10}H)" },
    { "[#", R"(\e\[\d{1,10}A)" }, { "[#", R"(\e\[\d{1,10}B)" }, { "[#", R"(\e\[\d{1,10}C)" },
    { "[#", R"(\e\[\d{1,10}D)" },
    { "[#", R"(\e\[\d{1,10};\d{1,10}f)" },
    { "[s", R"(\e\[s)" }, { "[u", R"(\e\[u)" }, { "7", R"(\e7)" }, { "8", R"(\e8)" },
    { "[r", R"(\e\[r)" }, { "[#", R"(\e\[\d{1,10};\d{1,10}r)" },
    { "D", R"(\eD)" }, { "M", R"(\eM)" }, { "H", R"(\eH)" },
    { "[g", R"(\e\[g)" }, { "[3", R"(\e\[3g)" },
    { "[K", R"(\e\[K)" }, { "[1", R"(\e\[1K)" }, { "[2", R"(\e\[2K)" }, { "[J", R"(\e\[J)" },
    { "[0", R"(\e\[0J)" }, { "[1", R"(\e\[1J)" }, { "[2", R"(\e\[2J)" },
    { "[i", R"(\e\[i)" }, { "[1", R"(\e\[1i)" }, { "[4", R"(\e\[4i)" }, { "[5", R"(\e\[5i)" },
    { "[#", R"(\e\[\d{1,3};"\S{1,20}")" },
    { "[#", R"(\e\[(\d{1,3};)?(\d{1,3}){1}m)" },
};

// Which characters follow ESC, and which follow ESC "[", in the text.
struct Leads
{
    std::bitset<128> afterEscape;
    std::bitset<128> afterBracket;
    bool digitAfterBracket = false;

    explicit Leads(const QString& text)
    {
        const qsizetype size = text.size();
        for (qsizetype i = text.indexOf(QChar(kEscape)); i >= 0 && i + 1 < size;
             i = text.indexOf(QChar(kEscape), i + 1)) {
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

// One compiled set per thread: the controller and the tools strip in parallel.
const std::vector<QRegularExpression>& Compiled()
{
    thread_local const std::vector<QRegularExpression> compiled = [] {
        std::vector<QRegularExpression> patterns;
        for (const Pattern& pattern : kPatterns) {
            QRegularExpression expression(QString::fromLatin1(pattern.source));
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
    Leads leads(result);
    for (size_t i = 0; i < compiled.size(); ++i) {
        if (!leads.Has(kPatterns[i].lead))
            continue;
        const qsizetype before = result.size();
        result.remove(compiled[i]);
        // A removal can bring new leads together; look again.
        if (result.size() != before)
            leads = Leads(result);
    }
    return result;
}
