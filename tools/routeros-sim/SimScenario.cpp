/*
 * Turns the text of a scenario file into a SimScenario. Parse splits the text into lines, skips
 * comment and blank lines and breaks each line into words. Device, fault and span lines go to
 * their own parsers; every other keyword is a setting with one value. Each helper reports errors
 * through Fail, which throws std::runtime_error with the 1-based line number, so the first bad
 * line stops the whole parse. The SimDevice methods work out the per-second signal and SNR and the
 * shown channel and band text from the parsed fields.
 */
#include "SimScenario.h"

#include <QFile>
#include <QRegularExpression>
#include <cmath>
#include <stdexcept>

namespace {

[[noreturn]] void Fail(int lineNumber, const QString& message)
{
    throw std::runtime_error(QStringLiteral("scenario line %1: %2").arg(lineNumber).arg(message).toStdString());
}

// Words separated by blanks; double quotes keep blanks inside a word and are dropped.
QStringList Words(const QString& line, int lineNumber)
{
    QStringList words;
    QString word;
    bool quoted = false;
    bool inWord = false;
    for (const QChar c : line) {
        // A quote switches quoting and marks a word as started. So name="my net" becomes the word
        // name=my net, and a bare pair of quotes still gives an empty word.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // This is checked before the last word is added, so an odd number of quotes anywhere on the
    // line fails it.
    if (quoted)
        Fail(lineNumber, QStringLiteral("unclosed quote"));
    if (inWord)
        words.append(word);
    return words;
}

int ToInt(const QString& text, int lineNumber)
{
    bool ok = false;
    // Rejects anything toInt cannot read as a whole number, such as "3.5" or an empty value.
    const int value = text.toInt(&ok);
    if (!ok)
        Fail(lineNumber, QStringLiteral("not a whole number: %1").arg(text));
    return value;
}

double ToNumber(const QString& text, int lineNumber, double low, double high)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The range test is written negated, so a NaN value fails it as well. For example, lat=91
    // fails the -90 to 90 range.
    if (!ok || !(value >= low && value <= high))
        Fail(lineNumber, QStringLiteral("not a number from %1 to %2: %3").arg(low).arg(high).arg(text));
    return value;
}

double ToSeconds(const QString& text, int lineNumber)
{
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Fractions are allowed, so faults and device windows can start mid-second. Negative times
    // fail.
    if (!ok || value < 0)
        Fail(lineNumber, QStringLiteral("not a time in seconds: %1").arg(text));
    return value;
}

bool ToBool(const QString& text, int lineNumber)
{
    // Only the exact lowercase words count, so "Yes" or "true" fail.
    if (text == "yes")
        return true;
    if (text == "no")
        return false;
    Fail(lineNumber, QStringLiteral("expected yes or no: %1").arg(text));
}

void Expect(const QStringList& words, qsizetype count, int lineNumber)
{
    // The count includes the keyword in words[0]. Expect(words, 2, ...) therefore means one value,
    // and the message reports count - 1.
    if (words.size() != count)
        Fail(lineNumber, QStringLiteral("%1 takes %2 value(s)").arg(words[0]).arg(count - 1));
}

SimDevice ParseDevice(const QStringList& words, int lineNumber)
{
    // Six pairs of hex digits joined by colons. The address is upper-cased after the match, so
    // mixed-case input is stored in one form.
    static const QRegularExpression mac(QStringLiteral("^[0-9A-Fa-f]{2}(:[0-9A-Fa-f]{2}){5}$"));
    if (words.size() < 2 || !mac.match(words[1]).hasMatch())
        Fail(lineNumber, QStringLiteral("%1 needs a MAC address").arg(words[0]));
    SimDevice device;
    // Parse only passes "ap" or "station" here, so this test alone tells the two kinds apart.
    device.AccessPoint = words[0] == "ap";
    device.Mac = words[1].toUpper();
    // Bit flags let the loop's result tell "only one given" from "both given". Repeating a key
    // just sets its bit again.
    int placed = 0;  // 1: lat given, 2: lon given
    for (qsizetype i = 2; i < words.size(); ++i) {
        const qsizetype equals = words[i].indexOf('=');
        // An index of 0 means an empty key ("=5") and -1 means no '=' at all; both fail. Only the
        // first '=' splits the word, so a value may itself contain '='.
        if (equals <= 0)
            Fail(lineNumber, QStringLiteral("expected key=value: %1").arg(words[i]));
        const QString key = words[i].left(equals);
        const QString value = words[i].mid(equals + 1);
        // Keys may repeat; a later value overwrites an earlier one.
        if (key == "ssid")
            device.Ssid = value;
        else if (key == "name")
            device.RadioName = value;
        else if (key == "freq")
            device.Freq = ToInt(value, lineNumber);
        else if (key == "channel")
            device.Channel = value;
        else if (key == "band")
            device.Band = value;
        else if (key == "flags")
            device.Flags = value;
        else if (key == "nf")
            device.Noise = ToInt(value, lineNumber);
        else if (key == "snr")
            device.Snr = ToInt(value, lineNumber);
        else if (key == "version")
            device.Version = value;
        else if (key == "from")
            device.From = ToSeconds(value, lineNumber);
        else if (key == "to")
            device.To = ToSeconds(value, lineNumber);
        else if (key == "lat") {
            device.Lat = ToNumber(value, lineNumber, -90, 90);
            placed |= 1;
        } else if (key == "lon") {
            device.Lon = ToNumber(value, lineNumber, -180, 180);
            placed |= 2;
        } else if (key == "power") {
            device.Power = ToNumber(value, lineNumber, -100, 60);
        } else if (key == "signal") {
            // Cleared first so the default single -70 is not kept in front of the given list.
            // "signal=-60,-65,-70" gives three per-second values.
            device.Signal.clear();
            for (const QString& part : value.split(','))
                device.Signal.push_back(ToInt(part, lineNumber));
        } else
            Fail(lineNumber, QStringLiteral("unknown device key: %1").arg(key));
    }
    // Giving only one of the two is an error. Giving neither leaves the device unplaced, with its
    // level taken from Signal.
    if (placed == 1 || placed == 2)
        Fail(lineNumber, QStringLiteral("lat and lon go together"));
    device.Placed = placed == 3;
    return device;
}

SimFault ParseFault(const QStringList& words, int lineNumber)
{
    // Every fault needs the keyword, the kind and a second, so the start time is read before the
    // kind is checked.
    if (words.size() < 3)
        Fail(lineNumber, QStringLiteral("fault needs a kind and a second"));
    SimFault fault;
    fault.At = ToSeconds(words[2], lineNumber);
    const QString kind = words[1];
    if (kind == "drop" || kind == "stall" || kind == "garbage") {
        // These kinds take only the second, so exactly three words.
        Expect(words, 3, lineNumber);
        fault.Kind = kind == "drop" ? SimFaultKind::Drop
                     : kind == "stall" ? SimFaultKind::Stall
                                       : SimFaultKind::Garbage;
    } else if (kind == "longline") {
        // The length is optional; without it the SimFault default applies.
        if (words.size() > 4)
            Fail(lineNumber, QStringLiteral("longline takes a second and a length"));
        fault.Kind = SimFaultKind::LongLine;
        if (words.size() == 4)
            fault.Length = ToInt(words[3], lineNumber);
    } else if (kind == "empty") {
        // Both ends of the quiet span are needed: "fault empty 5 10" is quiet from second 5 up to
        // 10.
        Expect(words, 4, lineNumber);
        fault.Kind = SimFaultKind::Empty;
        fault.Until = ToSeconds(words[3], lineNumber);
    } else {
        Fail(lineNumber, QStringLiteral("unknown fault: %1").arg(kind));
    }
    return fault;
}

std::pair<int, int> ParseSpan(const QString& text, int lineNumber)
{
    // Splits on every '-'. "2400-2500" gives {2400, 2500}, but a negative bound such as "-5-10"
    // gives three pieces and fails. The order of the two ends is not checked.
    const QStringList ends = text.split('-');
    if (ends.size() != 2)
        Fail(lineNumber, QStringLiteral("expected LOW-HIGH: %1").arg(text));
    return { ToInt(ends[0], lineNumber), ToInt(ends[1], lineNumber) };
}

} // namespace

int SimDevice::SignalAt(double second) const
{
    // Negative seconds count as 0 and fractions round down, then the index wraps so the list
    // repeats. With Signal {-60,-70,-80}, second 4.7 gives index 4, and 4 % 3 = 1 selects -70.
    const auto index = static_cast<size_t>(std::floor(std::max(0.0, second)));
    return Signal[index % Signal.size()];
}

int SimDevice::SnrAt(double second) const
{
    // The int minimum marks SNR as unset, so it follows the signal each second: -70 over a noise
    // of -105 gives 35.
    return Snr == std::numeric_limits<int>::min() ? SignalAt(second) - Noise : Snr;
}

QString SimDevice::ChannelText() const
{
    // Above 4000 MHz the text is in the 5 GHz form ("5180/20-Ce/an"); lower frequencies use the
    // 2.4 GHz form ("2412/20-Ce/gn").
    if (!Channel.isEmpty())
        return Channel;
    return Freq > 4000 ? QStringLiteral("%1/20-Ce/an").arg(Freq) : QStringLiteral("%1/20-Ce/gn").arg(Freq);
}

QString SimDevice::BandText() const
{
    // Uses the same 4000 MHz split as ChannelText.
    if (!Band.isEmpty())
        return Band;
    return Freq > 4000 ? QStringLiteral("5ghz-a/n") : QStringLiteral("2ghz-b/g/n");
}

SimScenario SimScenario::Parse(const QString& text)
{
    SimScenario scenario;
    // Accepts CRLF, lone CR and LF line ends, so line numbers in errors match the lines an editor
    // shows.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const int lineNumber = static_cast<int>(index) + 1;
        QString line = lines[index];
        // Only whole-line comments are skipped; a '#' after other text stays part of a word.
        if (line.trimmed().startsWith('#'))
            continue;
        const QStringList words = Words(line, lineNumber);
        // Lines of only blanks give no words and are skipped.
        if (words.isEmpty())
            continue;
        const QString& keyword = words[0];
        if (keyword == "ap" || keyword == "station") {
            scenario.Devices.push_back(ParseDevice(words, lineNumber));
        } else if (keyword == "fault") {
            scenario.Faults.push_back(ParseFault(words, lineNumber));
        } else if (keyword == "bands") {
            // Replaces the default list rather than adding to it; a bare "bands" leaves the list
            // empty.
            scenario.Bands = words.mid(1);
        } else if (keyword == "frequencies") {
            // Cleared so the given spans replace the defaults; a bare "frequencies" leaves none.
            scenario.Frequencies.clear();
            for (const QString& span : words.mid(1))
                scenario.Frequencies.push_back(ParseSpan(span, lineNumber));
        } else {
            // Every remaining keyword must have exactly one value, and the count is checked before
            // the keyword is known. An unknown keyword with one value reaches the final Fail.
            Expect(words, 2, lineNumber);
            // A layout other than channel or band matches no branch and ends in the
            // unknown-setting error. Refresh is raised to at least 10 ms and login-attempts to at
            // least 1.
            const QString& value = words[1];
            if (keyword == "identity")
                scenario.Identity = value;
            else if (keyword == "login")
                scenario.Login = value;
            else if (keyword == "password")
                scenario.Password = value;
            else if (keyword == "interface")
                scenario.Interface = value;
            else if (keyword == "layout" && (value == "channel" || value == "band"))
                scenario.Layout = value == "channel" ? SimLayout::Channel : SimLayout::Band;
            else if (keyword == "refresh")
                scenario.RefreshMs = std::max(10, ToInt(value, lineNumber));
            else if (keyword == "login-attempts")
                scenario.LoginAttempts = std::max(1, ToInt(value, lineNumber));
            else if (keyword == "echo-password")
                scenario.EchoPassword = ToBool(value, lineNumber);
            else if (keyword == "instruments")
                scenario.Instruments = value;
            else
                Fail(lineNumber, QStringLiteral("unknown setting: %1 %2").arg(keyword, value));
        }
    }
    return scenario;
}

SimScenario SimScenario::LoadFile(const QString& path)
{
    QFile file(path);
    // An unreadable file throws just as a parse error does. The content is decoded as UTF-8.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return Parse(QString::fromUtf8(file.readAll()));
}
