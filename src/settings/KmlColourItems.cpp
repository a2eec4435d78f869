/*
 * Splits the KML colour text into its 16 items, filling any gaps from the default text, and joins
 * items back into text. It also converts level items between "rrggbbaa" text and QColor.
 */
#include "KmlColourItems.h"

QStringList KmlColourItems(const QString& text)
{
    QStringList items = text.split(QLatin1Char(';'));
    // Every item is followed by ";": nothing comes after the last one.
    if (items.last().isEmpty())
        items.removeLast();
    const QStringList defaults = kDefaultKmlColourText.split(QLatin1Char(';'));
    // An empty text gives all 16 default items.
    while (items.size() < kKmlColourItemCount)
        items.append(defaults.at(items.size()));
    return items.mid(0, kKmlColourItemCount);
}

QString KmlColourText(const QStringList& items)
{
    QString text;
    for (const QString& item : items)
        text += item + QLatin1Char(';');
    return text;
}

QColor KmlItemColour(const QString& item)
{
    bool ok = false;
    const QString digits = item.left(6);
    const uint rgb = digits.toUInt(&ok, 16);
    // Also red for a short item such as "ff", which would parse as a number.
    if (!ok || digits.size() != 6)
        return Qt::red;
    return QColor::fromRgb(QRgb(rgb));
}

QString KmlItemFromColour(const QColor& colour)
{
    return colour.name().mid(1).toLower() + QStringLiteral("ff");
}
