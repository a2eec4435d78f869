#include "ScanOutputParsers.h"

#include "core/PreparedLine.h"

namespace {

bool HasFooter(QStringView line)
{
    return line.contains(u"-- [");
}

bool HasAddress(QStringView line)
{
    return line.contains(u"ADDRESS");
}

// 1-based position of the title's first occurrence; 0 when absent.
int TitlePos(const QString& header, const QString& title)
{
    return static_cast<int>(header.indexOf(title)) + 1;
}

// Text from position a up to but not including b, trimmed. A column whose
// title is missing (a < 1) has no text.
QStringView Cut(QStringView line, int a, int b)
{
    if (a < 1 || b <= a || a > line.size())
        return {};
    return line.mid(a - 1, b - a).trimmed();
}

// Text from position a up to and including b, trimmed.
QStringView CutThrough(QStringView line, int a, int b)
{
    return Cut(line, a, b + 1);
}

QStringView OnlineFlag(QStringView attributes)
{
    return attributes.contains(u'A') ? u"1" : u"0";
}

// A field that holds the delimiter, or ends where one would begin, would cut
// the line into other fields: an SSID or radio name is whatever a device
// broadcasts. Such a field keeps its text with each "|" shown as a broken bar.
void AppendField(QString& line, QStringView field)
{
    const QLatin1StringView delimiter(kPreparedLineDelimiter);
    if (!field.contains(delimiter) && !field.endsWith(u'|')) {
        line += field;
        return;
    }
    const qsizetype start = line.size();
    line += field;
    for (qsizetype i = start; i < line.size(); ++i)
        if (line[i] == u'|')
            line[i] = QChar(0x00A6);
}

// ComposePreparedLine's layout, built straight from views: a screen has
// hundreds of lines, and a copy per field costs more than the cutting.
QString Compose(std::initializer_list<QStringView> fields)
{
    const QLatin1StringView delimiter(kPreparedLineDelimiter);
    QString line;
    line.reserve(128);
    line += u'[';
    line += delimiter;
    line += u']';
    line += delimiter;
    for (const QStringView field : fields) {
        AppendField(line, field);
        line += delimiter;
    }
    return line;
}

// Radios show a weak signal cut to two characters (-7 for -7x).
void AppendLostDigit(QString& signal)
{
    bool ok = false;
    const int value = signal.toInt(&ok);
    if (ok && value >= -19)
        signal += '0';
}

// An SNR of 0 or less means the radio lost the signal column: rebuild it
// from noise + SNR. Any text that is no number stops the repair.
void RepairScanSignal(QString& signal, QStringView noise, QStringView snr)
{
    bool ok = false;
    if (!snr.isEmpty()) {
        const int snrValue = snr.toInt(&ok);
        if (!ok)
            return;
        if (snrValue <= 0) {
            const int noiseValue = noise.toInt(&ok);
            if (!ok)
                return;
            signal = QString::number(noiseValue + snrValue);
        }
    }
    AppendLostDigit(signal);
}

void DetectScanColumns(const QString& header, TSectionBegins& s)
{
    const bool channel = header.contains(u"CHANNEL");
    s[0] = 1;
    s[1] = TitlePos(header, "ADDRESS");
    s[2] = TitlePos(header, "SSID");
    s[3] = TitlePos(header, "BAND");
    s[4] = TitlePos(header, "FREQ");
    if (s[4] == 0)
        s[4] = TitlePos(header, "CHANNEL");
    s[5] = TitlePos(header, "SIG");
    // Over the channel layout NF stands right-aligned; its values start
    // four characters after the signal's.
    s[6] = channel ? s[5] + 4 : TitlePos(header, "NF");
    s[7] = TitlePos(header, "SNR");
    s[8] = TitlePos(header, "RADIO-NAME");
    const int version = TitlePos(header, "ROUTEROS-VERSION");
    s[9] = version > 0 ? version - 1 : static_cast<int>(header.size());
}

QString ScanLine(QStringView line, const TSectionBegins& s)
{
    const QStringView attributes = Cut(line, s[0], s[1]);
    // Without a BAND column the SSID runs up to the frequency column.
    const int ssidEnd = s[3] > 0 ? s[3] : s[4];
    QStringView freq = Cut(line, s[4], s[5]);
    const qsizetype slash = freq.indexOf(u'/');
    if (slash >= 0)
        freq = freq.left(slash).trimmed();
    QString signal = Cut(line, s[5], s[6]).toString();
    const QStringView noise = Cut(line, s[6], s[7]);
    const QStringView snr = Cut(line, s[7], s[8]);
    RepairScanSignal(signal, noise, snr);
    return Compose({ OnlineFlag(attributes), attributes, Cut(line, s[1], s[2]), Cut(line, s[2], ssidEnd),
                     CutThrough(line, s[8], s[9]), freq, signal, noise, snr });
}

bool IsSnooperHeader(QStringView line)
{
    return line.contains(u'#') && line.contains(u"SIG SNR");
}

void DetectSnooperColumns(const QString& header, TSectionBegins& s)
{
    const int hash = TitlePos(header, "#");
    s[0] = hash + 2;
    s[1] = hash + 5;
    s[2] = TitlePos(header, "ADDRESS");
    s[3] = TitlePos(header, "SIG");
    s[4] = TitlePos(header, "SNR");
    s[5] = TitlePos(header, "OF-FREQ");
    s[6] = TitlePos(header, "OF-TRAF");
    s[7] = s[6] + 8;
    s[8] = TitlePos(header, "SSID");
    s[9] = static_cast<int>(header.size());
}

bool IsSnooperNoise(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(u'/') || line.contains(u"Flags: ") || HasFooter(line)
        || IsSnooperHeader(line);
}

QString SnooperLine(QStringView line, const TSectionBegins& s)
{
    const QStringView attributes = Cut(line, s[0], s[1]);
    QString freq = Cut(line, s[1], s[2]).toString();
    freq.remove(QStringLiteral("MHz"));
    QString signal = Cut(line, s[3], s[4]).toString();
    AppendLostDigit(signal);
    return Compose({ OnlineFlag(attributes), attributes, Cut(line, s[2], s[3]), CutThrough(line, s[8], s[9]),
                     QStringView(), QStringView(freq).trimmed(), signal, QStringView(), Cut(line, s[4], s[5]) });
}

} // namespace

void ParseScanOutput(const QStringList& screen, TSectionBegins& begins, QStringList& prepared)
{
    if (begins[0] == -1) {
        for (const QString& line : screen) {
            if (HasAddress(line)) {
                DetectScanColumns(line, begins);
                break;
            }
        }
    }
    bool inside = false;
    for (const QString& line : screen) {
        if (HasFooter(line))
            inside = false;
        if (inside && !QStringView(line).trimmed().isEmpty())
            prepared.append(ScanLine(line, begins));
        if (HasAddress(line))
            inside = true;
    }
}

void ParseSnooperOutput(const QStringList& screen, TSectionBegins& begins, QStringList& prepared)
{
    if (begins[0] == -1) {
        for (const QString& line : screen) {
            if (IsSnooperHeader(line)) {
                DetectSnooperColumns(line, begins);
                break;
            }
        }
    }
    if (begins[0] == -1)
        return;
    for (const QString& line : screen) {
        if (!IsSnooperNoise(line))
            prepared.append(SnooperLine(line, begins));
    }
}
