#pragma once

#include <QString>
#include <QStringList>

// The band and frequency-range lists the user picks from for a run. Each is
// one text of items separated by ";".

// Band names of the radio, sent unchanged.
extern const QString kDefaultBandListText;
// Scan-list values of the radio, each optionally followed by blanks and a
// free description.
extern const QString kDefaultFreqRangeListText;

// The items of a list text; a trailing ";" gives no extra item.
QStringList SplitListItems(const QString& listText);

// What is sent to the radio for a range item: the part before the first blank.
QString ScanListOfRangeItem(const QString& rangeItem);
