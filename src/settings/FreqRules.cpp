/*
 * Turns the rule text into a flat list of frequency rules and looks frequencies up in it.
 * ReadRuleRows splits the text into rows, and each row's frequency field is cut into items. Every
 * item becomes its own rule, with bounds from FrequencyBounds. A bound that is not a whole number
 * becomes -1, and FindFreqRule skips any rule that has one.
 */
#include "FreqRules.h"

#include "RuleRows.h"

#include <QStringList>
#include <tuple>
#include <utility>

namespace {
constexpr int32_t kNoFrequency = -1;

int32_t WholeNumber(const QString& text)
{
    bool ok = false;
    const int32_t value = text.trimmed().toInt(&ok);
    // Text that is not a whole number, empty text included, gives -1.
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
    // A rule whose colour does not read colours nothing.
    for (const TRozsahNodeData& row : ReadRuleRows(text, QColor())) {
        TFreqRule rule;
        rule.Barva = row.Barva;
        rule.Description = row.Popis;
        rule.WavPath = row.Zvuk;
        rule.SoundInWatchList = row.ZvukWatchlist;
        rule.SoundInScanList = row.ZvukScanSnoop;
        for (const QString& item : FrequencyItems(row.Frekvence)) {
            // Example: "5500,5600-5700," gives the items "5500" and "5600-5700", since the empty
            // tail is dropped. That makes two rules, with bounds 5500/5500 and 5600/5700. An empty
            // field gives one rule with -1/-1.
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
