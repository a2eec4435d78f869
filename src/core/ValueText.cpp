/*
 * Converts colors to six uppercase hex digits RRGGBB and back, and booleans to "1" or "0".
 */
#include "ValueText.h"

#include <QRegularExpression>

QString ColorToHexText(const QColor& color)
{
    // Each channel becomes two zero-padded hex digits: red 255, green 8 and blue 0 give "FF0800".
    return QStringLiteral("%1%2%3")
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

QColor HexTextToColor(const QString& text, const QColor& fallback)
{
    // Characters after the sixth are ignored.
    static const QRegularExpression rgb(QStringLiteral("^([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})([0-9A-Fa-f]{2})"));
    // Every "#" is removed first, so "#ff0800" reads as 255, 8, 0; fewer than six hex digits give
    // the fallback.
    const QRegularExpressionMatch match = rgb.match(QString(text).remove('#'));
    if (!match.hasMatch())
        return fallback;
    return QColor(match.captured(1).toInt(nullptr, 16), match.captured(2).toInt(nullptr, 16),
        match.captured(3).toInt(nullptr, 16));
}

QString BoolToText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}
