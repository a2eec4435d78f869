#pragma once

#include "TFreqRule.h"

#include <QString>

// The rule text of the settings: rules separated by ";", each made of six
// fields ended by "|": colour (RRGGBB), frequency list, description, WAV path,
// sound for the watch list, sound for scans ("1"/"0", empty counts as "1").
// Example: FF0000|5500-5700,|radar|alarm.wav|1|0|

// Clears the list and fills it from the rule text. A frequency list of
// several items ("5500,5600-5700,") gives one rule per item, in item order,
// all sharing the rule's other fields.
void BuildFreqRuleList(TFreqRuleList& list, const QString& text);

// The whole numbers and "a-b" ranges of a comma-separated frequency list, each
// kept as typed and followed by ","; everything else is dropped.
// "5500,abc,5600-x" gives "5500,".
QString CleanFrequencyList(const QString& text);

// The first rule whose range holds the frequency; nullptr when none does.
// Rules whose bounds are not numbers hold nothing.
const TFreqRule* FindFreqRule(const TFreqRuleList& list, int32_t freq);
