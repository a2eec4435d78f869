/*
 * Turns the KML style setting, a semicolon-separated list, into style values with a default for
 * each missing item. It converts stored colours to KML byte order and maps a signal level to its
 * label text and its style bucket of tens.
 */
#include "exchange/KmlStyles.h"

#include "settings/KmlColourItems.h"

#include <QRegularExpression>
#include <QStringList>
#include <cstdlib>

TKmlStyleSettings TKmlStyleSettings::FromSetting(const QString& googleExport)
{
    const QStringList defaults = kDefaultKmlColourText.split(u';');
    // Items past kKmlColourItemCount are dropped. A blank or missing item takes the default at the
    // same index, because value() returns an empty string when the index is out of range.
    const QStringList items = googleExport.split(u';').mid(0, kKmlColourItemCount);
    const auto item = [&](int index) {
        const QString value = items.value(index).trimmed();
        return value.isEmpty() ? defaults.value(index) : value;
    };
    TKmlStyleSettings settings;
    for (int i = 0; i < kStyleCount; ++i)
        settings.Colors[static_cast<size_t>(i)] = item(i);
    settings.IconScale = item(11);
    settings.IconScaleHigh = item(12);
    settings.LabelScale = item(13);
    settings.LabelScaleHigh = item(14);
    return settings;
}

QString KmlColor(const QString& item)
{
    static const QRegularExpression rgba(QStringLiteral("^[0-9A-Fa-f]{8}$"));
    if (!rgba.match(item).hasMatch())
        return item;
    // The four byte pairs are reversed: "ff1f02ff" becomes "ff021fff".
    return item.mid(6, 2) + item.mid(4, 2) + item.mid(2, 2) + item.mid(0, 2);
}

TKmlLevel KmlLevel(const QVariant& level)
{
    bool ok = false;
    // A null level leaves ok false, so it shows as "-1" with style 100. A non-numeric text does
    // the same.
    const int value = level.isNull() ? 0 : level.toInt(&ok);
    if (!ok)
        return { QStringLiteral("-1"), 100 };
    const int magnitude = std::min(std::abs(value), 100);
    // For example, -87 keeps its text "-87" and gets magnitude 87, so style 80; 150 is clamped to
    // 100.
    return { QString::number(value), magnitude / 10 * 10 };
}
