#pragma once

#include <QString>

// Removes NUL characters and the terminal control sequences the radio's
// console draws its displays with (cursor moves, clears, colours, queries),
// pattern by pattern in a fixed order.
QString StripTerminalCodes(const QString& text);
