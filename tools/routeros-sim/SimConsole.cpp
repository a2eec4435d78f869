/*
 * Parses one console line at a time against the current menu path and answers in the radio's own
 * style. Execute splits the line into tokens and prefixes them with FPath unless the line starts
 * with "/", then matches the resulting words against the few known commands; only the root and
 * "interface wireless" change FPath. SetWireless and CheckScanList check set arguments against the
 * scenario's interface, bands and frequency ranges and return error lines without changing any
 * state. The scenario is held by reference, so it must outlive the console.
 */
#include "SimConsole.h"

#include <QRegularExpression>

namespace {

// Words split at blanks outside double quotes; the quotes stay in the word.
QStringList Tokens(const QString& line)
{
    // E.g. `set wlan1 name="a b"` gives three tokens: "set", "wlan1" and `name="a b"`.
    QStringList tokens;
    QString token;
    bool quoted = false;
    for (const QChar c : line) {
        if (c == '"')
            quoted = !quoted;
        if (c.isSpace() && !quoted) {
            if (!token.isEmpty())
                tokens.append(token);
            token.clear();
        } else {
            token += c;
        }
    }
    if (!token.isEmpty())
        tokens.append(token);
    return tokens;
}

QString Unquoted(const QString& value)
{
    // Quotes are removed only when the value both starts and ends with one; a lone quote stays.
    if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
        return value.mid(1, value.size() - 2);
    return value;
}

QString BadCommand(const QString& word)
{
    return QStringLiteral("bad command name %1 (line 1 column 1)").arg(word);
}

// This is a prefix match, so words may continue past the expected ones; callers check the count
// separately where it matters.
bool Is(const QStringList& words, std::initializer_list<const char*> expected)
{
    if (words.size() < static_cast<qsizetype>(expected.size()))
        return false;
    qsizetype i = 0;
    for (const char* word : expected)
        if (words[i++] != QLatin1String(word))
            return false;
    return true;
}

} // namespace

SimConsole::SimConsole(const SimScenario& scenario)
    : FScenario(scenario)
{
}

QString SimConsole::Prompt(const QString& user) const
{
    // E.g. the path {interface, wireless} gives "/interface wireless", while the root gives
    // "[user@identity] > ".
    const QString path = FPath.isEmpty() ? QString() : '/' + FPath.join(' ');
    return QStringLiteral("[%1@%2] %3> ").arg(user, FScenario.Identity, path);
}

SimCommandResult SimConsole::Execute(const QString& line)
{
    SimCommandResult result;
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty())
        return result;
    const bool absolute = trimmed.startsWith('/');
    const QStringList tokens = Tokens(absolute ? trimmed.mid(1) : trimmed);
    const QStringList words = absolute ? tokens : FPath + tokens;

    // An empty word list, as a lone "/" gives, returns to the root.
    if (words.isEmpty() || words == QStringList { "interface", "wireless" }) {
        FPath = words;
    } else if (Is(words, { "interface", "wireless", "set" }) && words.size() > 3) {
        result.Output = SetWireless(words.mid(3));
    } else if (Is(words, { "interface", "wireless", "snooper", "set" })) {
        // Only the two snooper settings are accepted; every other argument adds one error line.
        for (const QString& argument : words.mid(4))
            if (!argument.startsWith("multiple-channels=") && !argument.startsWith("channel-time="))
                result.Output.append(QStringLiteral("expected end of command (line 1 column 1)"));
    } else if ((Is(words, { "interface", "wireless", "scan" }) && words.size() == 4)
               || (Is(words, { "interface", "wireless", "snooper", "snoop" }) && words.size() == 5)) {
        if (words.last() != FScenario.Interface)
            result.Output.append(QStringLiteral("no such item"));
        else
            result.Display = words[2] == "scan" ? SimView::Scan : SimView::Networks;
    } else if (words == QStringList { "quit" }) {
        result.Quit = true;
    } else {
        // The error names the first token typed, not the first word of the full path.
        result.Output.append(BadCommand(tokens.value(0)));
    }
    return result;
}

QStringList SimConsole::SetWireless(const QStringList& arguments) const
{
    if (arguments[0] != FScenario.Interface)
        return { QStringLiteral("no such item") };
    QStringList output;
    for (const QString& argument : arguments.mid(1)) {
        // equals is -1 when there is no "=" and 0 when "=" comes first; both cases give an error
        // line, and key and value go unused.
        const qsizetype equals = argument.indexOf('=');
        const QString key = argument.left(equals);
        const QString value = Unquoted(argument.mid(equals + 1));
        if (equals <= 0)
            output.append(QStringLiteral("expected end of command (line 1 column 1)"));
        else if (key == "scan-list")
            output += CheckScanList(value);
        else if (key == "band" && !FScenario.Bands.contains(value))
            output.append(QStringLiteral("failure: bad band and/or channel"));
        else if (key != "band" && key != "country" && key != "mode" && key != "frequency-mode")
            output.append(QStringLiteral("expected end of command (line 1 column 1)"));
    }
    return output;
}

QStringList SimConsole::CheckScanList(const QString& value) const
{
    // "default" is always accepted.
    if (value == "default")
        return {};
    static const QRegularExpression item(QStringLiteral("^(\\d+)(?:-(\\d+))?$"));
    bool supported = false;
    // Each part is a single frequency or a range such as "5180-5320"; a malformed part, or a range
    // whose high end is below its low end, fails the whole list at once.
    for (const QString& part : value.split(',')) {
        const QRegularExpressionMatch match = item.match(part.trimmed());
        if (!match.hasMatch())
            return { QStringLiteral("failure: scan-list range bad") };
        const int low = match.captured(1).toInt();
        const int high = match.captured(2).isEmpty() ? low : match.captured(2).toInt();
        if (high < low)
            return { QStringLiteral("failure: scan-list range bad") };
        // The list is supported when at least one part overlaps any scenario range, e.g. 5180-5320
        // overlaps 5170-5250 because 5180 <= 5250 and 5320 >= 5170.
        for (const auto& [from, to] : FScenario.Frequencies)
            supported = supported || (low <= to && high >= from);
    }
    if (!supported)
        return { QStringLiteral("failure: scan-list does not include supported channels") };
    return {};
}
