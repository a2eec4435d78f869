#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <cstdint>

// One frequency colour rule: a background colour, a description and an alert
// sound for the devices of one frequency or range.
struct TFreqRule
{
    // Invalid (no colour) when the rule's colour text is empty or unreadable.
    QColor Barva;
    // Inclusive range in MHz, equal for a single frequency; -1 when not a number.
    int32_t FreqA = -1;
    int32_t FreqB = -1;
    QString Description;
    // Relative to the program folder; empty for none.
    QString WavPath;
    bool SoundInWatchList = false;
    bool SoundInScanList = false;
};

// The rules in rule order; the first rule covering a frequency counts.
using TFreqRuleList = QList<TFreqRule>;
