#include "ScanOutputParsers.h"

#include "core/PreparedLine.h"

namespace {

bool HasFooter(const QString& line)
{
    return line.contains(u"-- [");
}

bool HasAddress(const QString& line)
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
QString Cut(QStringView line, int a, int b)
{
    if (a < 1 || b <= a || a > line.size())
        return QString();
    return line.mid(a - 1, b - a).trimmed().toString();
}

// Text from position a up to and including b, trimmed.
QString CutThrough(QStringView line, int a, int b)
{
    return Cut(line, a, b + 1);
}

bool IsBlank(QStringView line)
{
    return line.trimmed().isEmpty();
}

QString OnlineFlag(const QString& attributes)
{
    return attributes.contains('A') ? QStringLiteral("1") : QStringLiteral("0");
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
void RepairScanSignal(QString& signal, const QString& noise, const QString& snr)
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

QString ScanLine(const QString& line, const TSectionBegins& s)
{
    const QString attributes = Cut(line, s[0], s[1]);
    // Without a BAND column the SSID runs up to the frequency column.
    const int ssidEnd = s[3] > 0 ? s[3] : s[4];
    QString freq = Cut(line, s[4], s[5]);
    const qsizetype slash = freq.indexOf('/');
    if (slash >= 0)
        freq = freq.left(slash).trimmed();
    QString signal = Cut(line, s[5], s[6]);
    const QString noise = Cut(line, s[6], s[7]);
    const QString snr = Cut(line, s[7], s[8]);
    RepairScanSignal(signal, noise, snr);
    return ComposePreparedLine({ OnlineFlag(attributes), attributes, Cut(line, s[1], s[2]),
                                 Cut(line, s[2], ssidEnd), CutThrough(line, s[8], s[9]), freq, signal,
                                 noise, snr });
}

bool IsSnooperHeader(const QString& line)
{
    return line.contains('#') && line.contains(u"SIG SNR");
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

bool IsSnooperNoise(const QString& line)
{
    const QStringView trimmed = QStringView(line).trimmed();
    return trimmed.isEmpty() || trimmed.startsWith('/') || line.contains(u"Flags: ")
        || HasFooter(line) || IsSnooperHeader(line);
}

QString SnooperLine(const QString& line, const TSectionBegins& s)
{
    const QString attributes = Cut(line, s[0], s[1]);
    QString freq = Cut(line, s[1], s[2]);
    freq.remove(QStringLiteral("MHz"));
    QString signal = Cut(line, s[3], s[4]);
    AppendLostDigit(signal);
    return ComposePreparedLine({ OnlineFlag(attributes), attributes, Cut(line, s[2], s[3]),
                                 CutThrough(line, s[8], s[9]), QString(), freq.trimmed(), signal,
                                 QString(), Cut(line, s[4], s[5]) });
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
        if (inside && !IsBlank(line))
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
