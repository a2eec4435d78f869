/*
 * Renders the simulated radio's displays as text. Columns gives each view fixed column widths, the
 * row builders turn SimRow snapshots into padded lines, and Draw wraps head, body and footer in
 * the escape sequences of one screen refresh. Head, Rows and Footer are called separately and
 * their results passed to Draw. Draw turns each line into CP1250 bytes and cuts the output to the
 * terminal's size. WithLoginSuffix reads terminal overrides from the part of a log-in name after
 * '+'.
 */
#include "SimScreens.h"

#include "core/Cp1250.h"

#include <QMap>
#include <QSet>

namespace {

struct Column
{
    QString Title;
    int Width;
    bool Right;
};

QString Cell(const QString& text, const Column& column)
{
    // Longer text is cut, never wrapped, so every line keeps the same layout. Right-aligned
    // columns pad on the left so numbers line up.
    const QString cut = text.left(column.Width);
    return column.Right ? cut.rightJustified(column.Width) : cut.leftJustified(column.Width);
}

QString Line(const std::vector<Column>& columns, const QStringList& cells)
{
    QStringList parts;
    // QList::value gives an empty string past the end, so a row with fewer cells than columns gets
    // blank padded columns.
    for (size_t i = 0; i < columns.size(); ++i)
        parts.append(Cell(cells.value(static_cast<qsizetype>(i)), columns[i]));
    // One blank separates the columns. The scan channel layout is 8+17+32+23+3+4+3+19+16 = 125
    // characters plus 8 separators, 133 in all.
    return parts.join(' ');
}

QString HeaderLine(const std::vector<Column>& columns)
{
    QStringList titles;
    for (const Column& column : columns)
        titles.append(column.Title);
    return Line(columns, titles);
}

std::vector<Column> Columns(SimView view, SimLayout layout)
{
    // Frequencies leaves the switch and takes the table after it.
    switch (view) {
    case SimView::Scan:
        if (layout == SimLayout::Channel)
            return { { "", 8, false }, { "ADDRESS", 17, false }, { "SSID", 32, false },
                     { "CHANNEL", 23, false }, { "SIG", 3, true }, { "NF", 4, true },
                     { "SNR", 3, true }, { "RADIO-NAME", 19, false }, { "ROUTEROS-VERSION", 16, false } };
        // The band layout replaces CHANNEL with BAND and FREQ, and its NF column is left-aligned,
        // unlike in the channel layout.
        return { { "", 8, false }, { "ADDRESS", 17, false }, { "SSID", 32, false }, { "BAND", 10, false },
                 { "FREQ", 4, true }, { "SIG", 3, true }, { "NF", 4, false }, { "SNR", 3, true },
                 { "RADIO-NAME", 19, false }, { "ROUTEROS-VERSION", 16, false } };
    case SimView::Stations:
        return { { "#", 3, true }, { "", 3, false }, { "FREQ", 9, false }, { "ADDRESS", 17, false },
                 { "SIG", 3, true }, { "SNR", 3, true }, { "OF-FREQ", 7, true }, { "OF-TRAF", 7, true },
                 { "SSID", 32, false } };
    case SimView::Networks:
        return { { "#", 3, true }, { "", 3, false }, { "FREQ", 9, false }, { "NETWORK", 17, false },
                 { "SIG", 3, true }, { "STA-COUNT", 9, true }, { "SSID", 32, false } };
    case SimView::Frequencies:
        break;
    }
    return { { "FREQ", 9, false }, { "USE", 6, true }, { "BW", 9, true }, { "NET-COUNT", 9, true },
             { "STA-COUNT", 9, true } };
}

// Flag letters in fixed slots, as the radio lines them up.
QString ScanFlags(const SimRow& row)
{
    // Eight blanks, one slot per character of order. A letter lands at its index in order: A in
    // slot 0, P in 1, R in 3. Letters not in order are dropped, and a blank in Flags is skipped
    // because order holds a blank too. A heard device with flags "P" gives "AP      ".
    QString positions = QStringLiteral("        ");
    const QString order = QStringLiteral("AP RNTWB");
    QString letters = row.Device->Flags;
    // The A comes from being heard at this moment, not from the scenario's flags.
    if (row.Heard)
        letters += 'A';
    for (const QChar letter : letters) {
        const qsizetype slot = order.indexOf(letter);
        if (slot >= 0 && letter != ' ')
            positions[slot] = letter;
    }
    return positions;
}

QString SnooperFlags(const SimRow& row)
{
    // The snooper views write the flags together without slots: a heard device with flags "P"
    // gives "AP".
    return (row.Heard ? QStringLiteral("A") : QString()) + row.Device->Flags;
}

QString Percent(double value)
{
    // One decimal place: 4.5 gives "4.5%".
    return QString::number(value, 'f', 1) + '%';
}

QStringList ScanRows(SimLayout layout, const std::vector<SimRow>& rows)
{
    const std::vector<Column> columns = Columns(SimView::Scan, layout);
    QStringList lines;
    for (const SimRow& row : rows) {
        const SimDevice& d = *row.Device;
        QStringList cells { ScanFlags(row), d.Mac, d.Ssid };
        if (layout == SimLayout::Channel)
            cells << d.ChannelText();
        else
            cells << d.BandText() << QString::number(d.Freq);
        cells << QString::number(row.Signal) << QString::number(d.Noise) << QString::number(row.Snr)
              << d.RadioName << d.Version;
        lines.append(Line(columns, cells));
    }
    return lines;
}

QStringList StationRows(const std::vector<SimRow>& rows)
{
    const std::vector<Column> columns = Columns(SimView::Stations, SimLayout::Channel);
    QStringList lines;
    int index = 0;
    for (const SimRow& row : rows) {
        const SimDevice& d = *row.Device;
        // The index counts only the rows listed here. The two percentages come from the row's own
        // values. A signal of -70 gives (-70+100)/10 = 3.0%. An SNR of 35 gives 35 % 7 + 0.5 =
        // 0.5%.
        lines.append(Line(columns, { QString::number(index++), SnooperFlags(row), QStringLiteral("%1MHz").arg(d.Freq),
                                     d.Mac, QString::number(row.Signal), QString::number(row.Snr),
                                     Percent((row.Signal + 100) / 10.0), Percent((row.Snr % 7) + 0.5), d.Ssid }));
    }
    return lines;
}

QStringList NetworkRows(const std::vector<SimRow>& rows)
{
    const std::vector<Column> columns = Columns(SimView::Networks, SimLayout::Channel);
    // Stations are counted per SSID over all rows passed in, heard or not. A network's STA-COUNT
    // is every station row that shares its SSID.
    QMap<QString, int> stations;
    for (const SimRow& row : rows)
        if (!row.Device->AccessPoint)
            ++stations[row.Device->Ssid];
    QStringList lines;
    int index = 0;
    for (const SimRow& row : rows) {
        const SimDevice& d = *row.Device;
        // Stations only feed the counts, so the index numbers access points only.
        if (!d.AccessPoint)
            continue;
        lines.append(Line(columns, { QString::number(index++), SnooperFlags(row), QStringLiteral("%1MHz").arg(d.Freq),
                                     d.Mac, QString::number(row.Signal), QString::number(stations.value(d.Ssid)),
                                     d.Ssid }));
    }
    return lines;
}

QStringList FrequencyRows(const std::vector<SimRow>& rows)
{
    const std::vector<Column> columns = Columns(SimView::Frequencies, SimLayout::Channel);
    // QMap keeps frequencies in ascending order. first counts access points and second counts
    // stations.
    QMap<int, std::pair<int, int>> counts;
    for (const SimRow& row : rows) {
        auto& count = counts[row.Device->Freq];
        (row.Device->AccessPoint ? count.first : count.second) += 1;
    }
    QStringList lines;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        // USE and BW grow with the number of devices on the frequency: three devices give 4.5% and
        // 36kbps.
        const int devices = it->first + it->second;
        lines.append(Line(columns, { QStringLiteral("%1MHz").arg(it.key()), Percent(devices * 1.5),
                                     QStringLiteral("%1kbps").arg(devices * 12), QString::number(it->first),
                                     QString::number(it->second) }));
    }
    return lines;
}

} // namespace

// Reads the suffix left to right: digits gather into a number, and the next letter takes it. For
// "tc300w300h", t gets 0 and does nothing, c turns colours off, w sets width 300 and h sets height
// 300. A letter with no digits gets 0, so w and h need a positive number. Trailing digits with no
// letter are ignored.
SimTerminal SimTerminal::WithLoginSuffix(const QString& suffix) const
{
    // Starts from the window size, so anything the suffix does not name keeps the NAWS or tty
    // values.
    SimTerminal terminal = *this;
    QString digits;
    for (const QChar c : suffix) {
        if (c.isDigit()) {
            digits += c;
            continue;
        }
        const int number = digits.toInt();
        if (c == 'c')
            terminal.Colours = false;
        else if (c == 'w' && number > 0)
            terminal.Width = number;
        else if (c == 'h' && number > 0)
            terminal.Height = number;
        digits.clear();
    }
    return terminal;
}

QStringList SimScreens::Head(SimView view, SimLayout layout)
{
    // The scan display lists all seven flags; the snooper views list only A, P and R.
    const QString legend = view == SimView::Scan
        ? QStringLiteral("Flags: A - active, P - privacy, R - routeros-network, N - nstreme, T - tdma, W - wds, B - bridge")
        : QStringLiteral("Flags: A - active, P - privacy, R - routeros-network");
    // The column header is the last line of head, which Draw makes bold.
    return { legend, HeaderLine(Columns(view, layout)) };
}

QStringList SimScreens::Rows(SimView view, SimLayout layout, const std::vector<SimRow>& rows)
{
    switch (view) {
    case SimView::Scan:
        return ScanRows(layout, rows);
    case SimView::Stations:
        return StationRows(rows);
    case SimView::Networks:
        return NetworkRows(rows);
    case SimView::Frequencies:
        break;
    }
    return FrequencyRows(rows);
}

QString SimScreens::Footer(SimView view)
{
    // Only the snooper views offer the f, n and s keys that PressKey switches on.
    return view == SimView::Scan ? QStringLiteral("-- [Q quit|D dump|C-z pause]")
                                 : QStringLiteral("-- [Q quit|D dump|C-z pause|f frequencies|n networks|s stations]");
}

QByteArray SimScreens::Draw(const QStringList& head, const QStringList& body, const QString& footer,
                            const SimTerminal& terminal, bool firstDraw, const QString& oversized)
{
    // The first draw clears the whole screen and homes the cursor. Later draws only home it and
    // overwrite in place, relying on the per-line and final clears to remove what was left.
    QByteArray out = firstDraw ? QByteArray("\x1b[2J\x1b[1;1H") : QByteArray("\x1b[H");
    // Lines left for the body after the head and one footer line. A 24-line terminal with a
    // two-line head leaves 21; the value is never negative.
    const qsizetype room = std::max<qsizetype>(0, terminal.Height - 1 - head.size());
    const auto addLine = [&](const QString& line, bool bold) {
        const QByteArray text = ToCp1250(line.left(terminal.Width));
        if (bold && terminal.Colours)
            out += "\x1b[1m" + text + "\x1b[0m";
        else
            out += text;
        // ESC[K removes whatever a longer earlier line left to the right.
        out += "\x1b[K\r\n";
    };
    for (qsizetype i = 0; i < head.size(); ++i)
        addLine(head[i], i == head.size() - 1);
    for (qsizetype i = 0; i < body.size() && i < room; ++i)
        addLine(body[i], false);
    if (!oversized.isEmpty())
        out += ToCp1250(oversized) + "\x1b[K\r\n";
    // The footer has no line break after it. ESC[J then clears everything below, removing rows
    // left from a longer earlier screen.
    out += ToCp1250(footer.left(terminal.Width)) + "\x1b[K\x1b[J";
    return out;
}
