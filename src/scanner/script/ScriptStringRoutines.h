#pragma once

#include <QString>
#include <optional>

class TScriptLibrary;

// The string, conversion and arithmetic routines of SysUtils, StrUtils and
// Math that a parser needs, with Format and StringReplace.
void RegisterStringRoutines(TScriptLibrary& library);

// StrToInt's reading of a number: leading blanks, a sign, decimal digits or
// hexadecimal ones after "$" or "0x"; nothing may follow. Empty when the
// text is no number or does not fit the range.
std::optional<qint64> ParseScriptInteger(const QString& text, qint64 min, qint64 max);

// FloatToStr: up to 15 significant digits, "." as the decimal separator,
// an exponent written as E-5 or E20.
QString ScriptFloatToStr(double value);
