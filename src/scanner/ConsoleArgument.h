#pragma once

#include <QString>

// True when text can go into a console command as an argument without
// changing the command: no quote, backslash, "$" or brackets (which the
// console expands even inside quotes), no ";" or braces, no control
// characters. withBlanks false also refuses blanks and "=" (the interface
// name is written unquoted).
bool IsSafeConsoleValue(const QString& text, bool withBlanks);

// The profile's interface name (trimmed, written unquoted) and country
// (quoted) can both go into the set-up commands.
bool AreSafeInterfaceAndCountry(const QString& interfaceName, const QString& country);
// "Název rozhraní nebo země obsahuje nepovolené znaky!", translated.
QString RefusedInterfaceOrCountryText();
