#pragma once

#include <QColor>
#include <QString>

// Six upper-case hex digits: red, green, blue ("FF8000").
QString ColorToHexText(const QColor& color);
// Reads "RRGGBB" after removing every "#"; the fallback when that fails.
QColor HexTextToColor(const QString& text, const QColor& fallback);

// "1" or "0".
QString BoolToText(bool value);
