#include "FreqRules.h"

#include "core/ValueText.h"

#include <QStringList>
#include <tuple>
#include <utility>

namespace {
constexpr int32_t kNoFrequency = -1;
constexpr int kRuleFieldCount = 6;

int32_t WholeNumber(const QString& text)
{
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok);
    return ok ? value : kNoFrequency;
}

// "5500" or "5500-5700" as bounds; -1 for a bound that is not a number.
std::pair<int32_t, int32_t> FrequencyBounds(const QString& item)
{
    const qsizetype dash = item.indexOf('-');
    if (dash < 0) {
        const int32_t freq = WholeNumber(item);
        return { freq, freq };
    }
    return { WholeNumber(item.left(dash)), WholeNumber(item.mid(dash + 1)) };
}

QStringList FrequencyItems(const QString& field)
{
    QStringList items;
    for (const QString& item : field.split(','))
        if (!item.trimmed().isEmpty())
            items.append(item);
    // A rule without any frequency still exists; it holds nothing.
    if (items.isEmpty())
        items.append(QString());
    return items;
}

bool IsCleanFrequencyItem(const QString& item)
{
    const qsizetype dash = item.indexOf('-');
    if (dash < 0)
        return WholeNumber(item) != kNoFrequency;
    const QStringList parts = item.split('-');
    return WholeNumber(parts[0]) != kNoFrequency && WholeNumber(parts[1]) != kNoFrequency;
}
}

void BuildFreqRuleList(TFreqRuleList& list, const QString& text)
{
    list.clear();
    for (const QString& line : text.trimmed().split(';')) {
        if (line.trimmed().isEmpty())
            continue;
        QStringList fields = line.trimmed().split('|');
        while (fields.size() < kRuleFieldCount)
            fields.append(QString());
        TFreqRule rule;
        rule.Barva = HexTextToColor(fields[0], QColor());
        rule.Description = fields[2];
        rule.WavPath = fields[3];
        rule.SoundInWatchList = fields[4].isEmpty() || fields[4] == "1";
        rule.SoundInScanList = fields[5].isEmpty() || fields[5] == "1";
        for (const QString& item : FrequencyItems(fields[1])) {
            std::tie(rule.FreqA, rule.FreqB) = FrequencyBounds(item);
            list.append(rule);
        }
    }
}

QString CleanFrequencyList(const QString& text)
{
    QString cleaned;
    for (const QString& item : text.trimmed().split(','))
        if (IsCleanFrequencyItem(item))
            cleaned += item + ',';
    return cleaned;
}

const TFreqRule* FindFreqRule(const TFreqRuleList& list, int32_t freq)
{
    for (const TFreqRule& rule : list)
        if (rule.FreqA != kNoFrequency && rule.FreqB != kNoFrequency && rule.FreqA <= freq && freq <= rule.FreqB)
            return &rule;
    return nullptr;
}
