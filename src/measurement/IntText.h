#pragma once

#include <QString>

// The whole number of a text (blanks around it allowed), or the fallback.
inline int IntOr(const QString& text, int fallback, bool* ok = nullptr)
{
    bool converted = false;
    const int value = text.toInt(&converted);
    if (ok)
        *ok = converted;
    return converted ? value : fallback;
}
