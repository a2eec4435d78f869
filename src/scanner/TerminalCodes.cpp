#include "TerminalCodes.h"

#include <QRegularExpression>
#include <vector>

namespace {

// Applied one after another in this order; a later pattern may match what an
// earlier removal joined together, exactly as the sequence below implies.
// One compiled set per thread: the controller and the tools strip in parallel.
const std::vector<QRegularExpression>& Patterns()
{
    thread_local const std::vector<QRegularExpression> patterns = [] {
        const char* const sources[] = {
            R"(\e\[c)",
            R"(\e\[\d{1,10}0c)",
            R"(\e\[5n)", R"(\e\[0n)", R"(\e\[3n)", R"(\e\[6n)",
            R"(\e\[\d{1,10};\d{1,10}R)",
            R"(\ec)",
            R"(\e\[7h)", R"(\e\[7l)",
            R"(\e\()", R"(\e\))",
            R"(\e\[f)", R"(\e\[;f)", R"(\e\[H)", R"(\eE)", R"(\e\[;H)",
            R"(\e\[\d{1,10};\d{1,10}H)",
            R"(\e\[\d{1,10}A)", R"(\e\[\d{1,10}B)", R"(\e\[\d{1,10}C)", R"(\e\[\d{1,10}D)",
            R"(\e\[\d{1,10};\d{1,10}f)",
            R"(\e\[s)", R"(\e\[u)", R"(\e7)", R"(\e8)",
            R"(\e\[r)", R"(\e\[\d{1,10};\d{1,10}r)",
            R"(\eD)", R"(\eM)", R"(\eH)",
            R"(\e\[g)", R"(\e\[3g)",
            R"(\e\[K)", R"(\e\[1K)", R"(\e\[2K)", R"(\e\[J)", R"(\e\[0J)", R"(\e\[1J)", R"(\e\[2J)",
            R"(\e\[i)", R"(\e\[1i)", R"(\e\[4i)", R"(\e\[5i)",
            R"(\e\[\d{1,3};"\S{1,20}")",
            R"(\e\[(\d{1,3};)?(\d{1,3}){1}m)",
        };
        std::vector<QRegularExpression> compiled;
        for (const char* source : sources) {
            QRegularExpression pattern(QString::fromLatin1(source));
            pattern.optimize();
            compiled.push_back(std::move(pattern));
        }
        return compiled;
    }();
    return patterns;
}

} // namespace

QString StripTerminalCodes(const QString& text)
{
    QString result = text;
    result.remove(QChar(0));
    const QChar escape(27);
    for (const QRegularExpression& pattern : Patterns()) {
        if (!result.contains(escape))
            break;
        result.remove(pattern);
    }
    return result;
}
