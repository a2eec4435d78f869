/*
 * Splits, decodes and composes delimited device lines. The header declares the delimiter, and
 * StripLineHeader removes the header by its length. DecodePreparedLine then splits the rest into
 * exactly nine fields, cuts each text to its capacity, and turns unreadable numbers into -1.
 */
#include "PreparedLine.h"

#include "DeviceRecords.h"

QStringList SplitByDelimiter(const QString& text, int expectedCount, const QString& delimiter)
{
    QStringList parts;
    if (!delimiter.isEmpty()) {
        qsizetype start = 0;
        qsizetype found = text.indexOf(delimiter, start);
        // With "||", "a||b||c" gives a, b and c, while "a||b||" gives only a and b because the
        // empty remainder is dropped. "abc" gives nothing, since the loop never starts.
        while (found >= 0) {
            parts.append(text.mid(start, found - start));
            start = found + delimiter.size();
            found = text.indexOf(delimiter, start);
            if (found < 0 && start < text.size())
                parts.append(text.mid(start));
        }
    }
    // Padding with empty strings lets callers index every expected field, even on a short line or
    // one without the delimiter.
    if (expectedCount > 0 && parts.size() != expectedCount) {
        while (parts.size() > expectedCount)
            parts.removeLast();
        while (parts.size() < expectedCount)
            parts.append(QString());
    }
    return parts;
}

namespace {

// Characters before the first "]", brackets removed, trimmed; empty without "]".
QString DeclaredDelimiter(const QString& line)
{
    const qsizetype close = line.indexOf(']');
    if (close < 0)
        return QString();
    QString head = line.left(close);
    head.remove('[');
    head.remove(']');
    return head.trimmed();
}

int IntOrMinusOne(const QString& text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : -1;
}

} // namespace

QString LineDelimiterOf(const QString& line, const QString& defaultDelimiter)
{
    if (!line.contains(']'))
        return defaultDelimiter;
    return DeclaredDelimiter(line);
}

void StripLineHeader(QString& line)
{
    const QString delimiter = DeclaredDelimiter(line);
    if (delimiter.isEmpty())
        return;
    // The header is "[" + D + "]" + D, which is 2 + 2 * |D| characters: for "||" that removes 6.
    line.remove(0, 2 + 2 * delimiter.size());
}

TPreparedLineFields DecodePreparedLine(const QString& line)
{
    const QString delimiter = DeclaredDelimiter(line);
    QString body = line;
    StripLineHeader(body);
    const QStringList fields = SplitByDelimiter(body, kPreparedLineFieldCount, delimiter);

    TPreparedLineFields result;
    // Only the exact text "1" marks the device online; anything else, including an empty padded
    // field, reads as offline.
    result.Online = fields[0] == "1";
    result.Attributes = CutToCapacity(fields[1], kAttributesCapacity);
    result.Mac = CutToCapacity(fields[2], kMacCapacity);
    result.Ssid = CutToCapacity(fields[3], kSsidCapacity);
    result.RadioName = CutToCapacity(fields[4], kRadioNameCapacity);
    result.Freq = IntOrMinusOne(fields[5]);
    result.Level = IntOrMinusOne(fields[6]);
    result.Noise = IntOrMinusOne(fields[7]);
    result.SNR = IntOrMinusOne(fields[8]);
    return result;
}

QString ComposePreparedLine(const QStringList& nineFields, const QString& delimiter)
{
    // With "||" and fields a to i this gives "[||]||a||b||...||i||", where every field, the last
    // one included, is followed by the delimiter.
    QString line = "[" + delimiter + "]" + delimiter;
    for (const QString& field : nineFields)
        line += field + delimiter;
    return line;
}
