/*
 * Holds the default band and frequency-range list texts and cuts a list text into items at each
 * ";"; for a range item only the part before its first blank is what the radio gets.
 */
#include "BandLists.h"

#include <QRegularExpression>

const QString kDefaultBandListText = QStringLiteral(
    "5ghz-a/n;5ghz-a;5ghz-only-n;5ghz;5ghz-turbo;5ghz-10mhz;5ghz-5mhz;5ghz-11n;"
    "2.4ghz-b;2.4ghz-b/g;2.4ghz-g-turbo;2ghz-10mhz;2ghz-5mhz;2ghz-11n;2.4ghz-onlyg;");

const QString kDefaultFreqRangeListText = QStringLiteral(
    "default         celé pásmo;4000-6000   5MHz krok cele pasmo;5150-5350   Indoor;"
    "5640           Radar Skalky;5620           Radar Brdy;5150-5350,5720-6000 indoor+up;"
    "5150-5350,5640,5720-6000 indoor+rad+up;");

QStringList SplitListItems(const QString& listText)
{
    QStringList items = listText.split(';');
    // Only a trailing empty item goes: "a;;b;" gives "a", "" and "b", and an empty text gives no
    // items at all.
    if (items.last().isEmpty())
        items.removeLast();
    return items;
}

QString ScanListOfRangeItem(const QString& rangeItem)
{
    const QString item = rangeItem.trimmed();
    const qsizetype blank = item.indexOf(QRegularExpression("\\s"));
    // E.g. "5150-5350   Indoor" gives "5150-5350"; an item with no blank is returned trimmed and
    // whole.
    return blank < 0 ? item : item.left(blank);
}
