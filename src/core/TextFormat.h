#pragma once

#include <QString>
#include <QVariantList>

// Formats like the program's format texts do: %s, %d, %u, %x, %f, %e, %g, %n
// and %%, each with optional "-", width and ".precision" (for example %6.2f,
// %2.2f, %-10s, %.3d). Decimal numbers use "." unless a locale is given.
// A placeholder without a fitting argument is an error: *ok becomes false and
// the result is empty.
QString FormatText(const QString& format, const QVariantList& arguments, bool* ok = nullptr);
