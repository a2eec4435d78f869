/*
 * Implements the string, conversion and arithmetic routines that scripts can call, and registers
 * each one under a Pascal-style signature. Each routine reads its arguments by position from a
 * TScriptCall and returns a TScriptValue. Booleans come back as qint64 1 or 0, and procedures
 * return an empty value. Routines that can build long text first pass the expected length to
 * Run.CheckLength, and many text results go through call.Text, which checks the length again and
 * charges it to the run's budget. Script string positions are 1-based and are converted to 0-based
 * QString positions inside each routine. Errors go through call.Fail, which does not return.
 */
#include "ScriptStringRoutines.h"

#include "TScriptCall.h"
#include "TScriptLibrary.h"
#include "TScriptRun.h"
#include "core/TextFormat.h"

#include <optional>

#include <cfenv>
#include <cmath>
#include <limits>

namespace {

// The ranges handed to ParseScriptInteger: the Integer routines accept 32-bit values and the Int64
// routines accept 64-bit values.
constexpr qint64 kInt32Min = std::numeric_limits<qint32>::min();
constexpr qint64 kInt32Max = std::numeric_limits<qint32>::max();
constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();
// Widths and precisions in Format texts beyond this are refused: the result
// would only be padding.
constexpr int kMaxFormatWidth = 1000;

// Every UTF-16 code unit up to and including the space counts as blank, so control characters are
// trimmed too, while non-ASCII spaces are kept.
bool IsTrimmed(QChar c)
{
    return c.unicode() <= u' ';
}

// Only a to z are shifted by 32 to A to Z, so the result does not depend on the locale. The
// parameter is taken by value, so the caller's string is left as it was.
QString AsciiUpper(QString text)
{
    for (QChar& c : text) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return text;
}

QString AsciiLower(QString text)
{
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return text;
}

// The difference of the first differing characters, else of the lengths.
qint64 OrdinalDifference(const QString& a, const QString& b)
{
    // Compares UTF-16 code units. For example, "abc" against "abd" gives 'c' minus 'd', which is
    // -1, and "ab" against "abc" gives 2 minus 3, which is also -1.
    const qsizetype common = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < common; ++i) {
        if (a.at(i) != b.at(i))
            return qint64(a.at(i).unicode()) - qint64(b.at(i).unicode());
    }
    return qint64(a.size()) - qint64(b.size());
}

// StrToInt's reading of a number: leading blanks, a sign, decimal digits or
// hexadecimal ones after "$" or "0x"; nothing may follow. Empty when the
// text is no number or does not fit the range.
std::optional<qint64> ParseScriptInteger(const QString& text, qint64 min, qint64 max)
{
    // Only the space character is skipped here, not tabs. Trailing blanks make the text invalid,
    // because every later character must be a digit.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    // The sign comes before any hexadecimal prefix, so "-$FF" reads as -255.
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    int base = 10;
    if (i < text.size() && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // A text that is empty, only a sign, or only a prefix such as "$" or "0x" has no digits and is
    // refused.
    if (i >= text.size())
        return std::nullopt;
    quint64 magnitude = 0;
    // limit is the largest magnitude allowed. For a negative number it is the magnitude of min,
    // computed as -(min + 1) + 1 so that negating min never overflows. With the Int32 range that
    // gives 2147483648 for negatives and 2147483647 otherwise.
    const quint64 limit = negative ? static_cast<quint64>(-(min + 1)) + 1 : static_cast<quint64>(max);
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit = -1;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        if (digit < 0)
            return std::nullopt;
        // This rejects the digit when magnitude * base + digit would exceed limit, without
        // computing the overflowing product. For example, with limit 2147483647, the text
        // "2147483648" fails at its last digit: 214748364 is greater than (2147483647 - 8) / 10,
        // which is 214748363.
        if (magnitude > (limit - static_cast<quint64>(digit)) / static_cast<quint64>(base))
            return std::nullopt;
        magnitude = magnitude * static_cast<quint64>(base) + static_cast<quint64>(digit);
    }
    // The negation wraps in unsigned arithmetic, so a magnitude of 2^63 becomes the Int64 minimum
    // without signed overflow.
    return negative ? static_cast<qint64>(0ULL - magnitude) : static_cast<qint64>(magnitude);
}

// FloatToStr: up to 15 significant digits, "." as the decimal separator,
// an exponent written as E-5 or E20.
QString ScriptFloatToStr(double value)
{
    // The 'g' format switches to an exponent only for very large or very small values. For
    // example, it writes 0.00001 as "1e-05" and 1e20 as "1e+20".
    QString text = QString::number(value, 'g', 15);
    const qsizetype e = text.indexOf(u'e');
    if (e < 0)
        return text;
    // The first character of the exponent is its sign. The leading zeros after it are dropped but
    // one digit is always kept, so "1e-05" becomes "1E-5" and "1e+20" becomes "1E20".
    QString exponent = text.mid(e + 1);
    const bool negative = exponent.startsWith(u'-');
    exponent.remove(0, 1); // the sign
    while (exponent.size() > 1 && exponent.startsWith(u'0'))
        exponent.remove(0, 1);
    return text.left(e) + "E" + (negative ? "-" : "") + exponent;
}

TScriptValue Length(TScriptCall& call)
{
    return qint64(call.Str(0).size());
}

TScriptValue Copy(TScriptCall& call)
{
    const QString& text = call.Str(0);
    const qint64 length = text.size();
    // A start below 1 reads from the beginning, and a start past the end becomes the length,
    // giving an empty result. Count is clipped to what is left. For example, Copy('hello', 2, 3)
    // uses start 1 and count 3 and gives 'ell'.
    qint64 start = call.Int(1) < 1 ? 0 : std::min(call.Int(1) - 1, length);
    const qint64 count = std::clamp<qint64>(call.Int(2), 0, length - start);
    return text.mid(start, count);
}

TScriptValue Pos(TScriptCall& call)
{
    // An empty SubStr gives 0 rather than matching at position 1.
    if (call.Str(0).isEmpty())
        return qint64(0);
    // indexOf returns -1 when there is no match, so adding 1 gives the 0 that scripts expect. A
    // match at the first character gives 1.
    return qint64(call.Str(1).indexOf(call.Str(0)) + 1);
}

TScriptValue PosEx(TScriptCall& call)
{
    const qint64 offset = call.Int(2);
    // An Offset outside 1 to the length of S gives 0 without searching.
    if (call.Str(0).isEmpty() || offset < 1 || offset > call.Str(1).size())
        return qint64(0);
    return qint64(call.Str(1).indexOf(call.Str(0), offset - 1) + 1);
}

TScriptValue Delete(TScriptCall& call)
{
    // The argument is the caller's string variable itself, so removing characters changes the
    // script's variable in place.
    QString& text = std::get<QString>(call.Var(0));
    const qint64 index = call.Int(1);
    const qint64 count = call.Int(2);
    // An index outside the string or a count of zero or less leaves the text unchanged. A count
    // running past the end is cut to the characters that are left. For example, Delete('hello', 4,
    // 10) removes 2 characters and leaves 'hel'.
    if (index >= 1 && index <= text.size() && count > 0)
        text.remove(index - 1, std::min(count, text.size() - index + 1));
    return {};
}

TScriptValue Insert(TScriptCall& call)
{
    const QString& source = call.Str(0);
    QString& text = std::get<QString>(call.Var(1));
    // The final length is checked before the string grows.
    call.Run.CheckLength(call.At, text.size() + source.size());
    // An index below 1 inserts at the front, and an index past the end appends.
    const qint64 index = std::clamp<qint64>(call.Int(2), 1, text.size() + 1);
    text.insert(index - 1, source);
    return {};
}

TScriptValue SetLength(TScriptCall& call)
{
    QString& text = std::get<QString>(call.Var(0));
    // A negative length empties the string. Growth is padded with NUL characters, and the new
    // length is checked before the resize allocates.
    const qint64 length = std::max<qint64>(call.Int(1), 0);
    call.Run.CheckLength(call.At, length);
    text.resize(length, QChar(u'\0'));
    return {};
}

TScriptValue Trim(TScriptCall& call)
{
    const QString& text = call.Str(0);
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsTrimmed(text.at(start)))
        ++start;
    while (end > start && IsTrimmed(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

TScriptValue TrimLeft(TScriptCall& call)
{
    const QString& text = call.Str(0);
    qsizetype start = 0;
    while (start < text.size() && IsTrimmed(text.at(start)))
        ++start;
    return text.mid(start);
}

TScriptValue TrimRight(TScriptCall& call)
{
    const QString& text = call.Str(0);
    qsizetype end = text.size();
    while (end > 0 && IsTrimmed(text.at(end - 1)))
        --end;
    return text.left(end);
}

TScriptValue UpperCase(TScriptCall& call)
{
    return AsciiUpper(call.Str(0));
}

TScriptValue LowerCase(TScriptCall& call)
{
    return AsciiLower(call.Str(0));
}

TScriptValue AnsiUpperCase(TScriptCall& call)
{
    return call.Str(0).toUpper();
}

TScriptValue AnsiLowerCase(TScriptCall& call)
{
    return call.Str(0).toLower();
}

TScriptValue CompareStr(TScriptCall& call)
{
    return OrdinalDifference(call.Str(0), call.Str(1));
}

TScriptValue CompareText(TScriptCall& call)
{
    // Only ASCII letters are folded, so 'abc' and 'ABC' compare as 0, while accented letters still
    // compare by code unit.
    return OrdinalDifference(AsciiUpper(call.Str(0)), AsciiUpper(call.Str(1)));
}

TScriptValue SameText(TScriptCall& call)
{
    return qint64(AsciiUpper(call.Str(0)) == AsciiUpper(call.Str(1)) ? 1 : 0);
}

TScriptValue StringOfChar(TScriptCall& call)
{
    const qint64 count = std::max<qint64>(call.Int(1), 0);
    // The count is checked before the string is allocated. call.Text then checks the finished text
    // and charges it to the budget.
    call.Run.CheckLength(call.At, count);
    return call.Text(QString(count, call.Char(0)));
}

TScriptValue QuotedStr(TScriptCall& call)
{
    QString text = call.Str(0);
    // Each apostrophe is doubled before the text is enclosed, so it's becomes 'it''s'.
    text.replace(u'\'', QStringLiteral("''"));
    return call.Text("'" + text + "'");
}

TScriptValue LeftStr(TScriptCall& call)
{
    // A negative count is treated as 0. A count beyond the length returns the whole text.
    return call.Str(0).left(std::max<qint64>(call.Int(1), 0));
}

TScriptValue RightStr(TScriptCall& call)
{
    return call.Str(0).right(std::max<qint64>(call.Int(1), 0));
}

TScriptValue StartsStr(TScriptCall& call)
{
    // SubText is argument 0 and the text is argument 1 here, while ContainsStr and ContainsText
    // take the text first, as their signatures list them.
    return qint64(call.Str(1).startsWith(call.Str(0)) ? 1 : 0);
}

TScriptValue EndsStr(TScriptCall& call)
{
    return qint64(call.Str(1).endsWith(call.Str(0)) ? 1 : 0);
}

TScriptValue StartsText(TScriptCall& call)
{
    return qint64(call.Str(1).startsWith(call.Str(0), Qt::CaseInsensitive) ? 1 : 0);
}

TScriptValue ContainsStr(TScriptCall& call)
{
    return qint64(call.Str(0).contains(call.Str(1)) ? 1 : 0);
}

TScriptValue ContainsText(TScriptCall& call)
{
    return qint64(call.Str(0).contains(call.Str(1), Qt::CaseInsensitive) ? 1 : 0);
}

TScriptValue IntToStr(TScriptCall& call)
{
    return QString::number(call.Int(0));
}

TScriptValue IntToHex(TScriptCall& call)
{
    const qint64 digits = call.Int(1);
    // The digit count is checked before the padded text is built.
    call.Run.CheckLength(call.At, digits);
    // The value is read as unsigned, so -1 prints as sixteen F digits. Digits only pads with zeros
    // and never cuts a longer number.
    return QString::number(static_cast<quint64>(call.Int(0)), 16).toUpper().rightJustified(digits, u'0');
}

std::optional<qint64> ParseChecked(const TScriptCall& call, int index, qint64 min, qint64 max)
{
    return ParseScriptInteger(call.Str(index), min, max);
}

[[noreturn]] void FailInteger(const TScriptCall& call)
{
    // Quotes argument 0, which is the text that StrToInt and StrToInt64 failed to read.
    call.Fail("\"%s\" není platné celé číslo", {call.Str(0)});
}

TScriptValue StrToInt(TScriptCall& call)
{
    const auto value = ParseChecked(call, 0, kInt32Min, kInt32Max);
    if (!value)
        FailInteger(call);
    return *value;
}

TScriptValue StrToIntDef(TScriptCall& call)
{
    // An unreadable or out-of-range text gives the Default argument as it was passed.
    return ParseChecked(call, 0, kInt32Min, kInt32Max).value_or(call.Int(1));
}

TScriptValue StrToInt64(TScriptCall& call)
{
    const auto value = ParseChecked(call, 0, kInt64Min, kInt64Max);
    if (!value)
        FailInteger(call);
    return *value;
}

TScriptValue StrToInt64Def(TScriptCall& call)
{
    return ParseChecked(call, 0, kInt64Min, kInt64Max).value_or(call.Int(1));
}

TScriptValue TryStrToInt(TScriptCall& call)
{
    const auto value = ParseChecked(call, 0, kInt32Min, kInt32Max);
    // The var argument is written only on success and keeps its old value otherwise.
    if (value)
        call.Var(1) = *value;
    return qint64(value ? 1 : 0);
}

std::optional<double> ParseFloat(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    // Results that are not finite, such as infinity or NaN, are refused as well as unreadable
    // text.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

TScriptValue FloatToStr(TScriptCall& call)
{
    return ScriptFloatToStr(call.Real(0));
}

TScriptValue StrToFloat(TScriptCall& call)
{
    const auto value = ParseFloat(call.Str(0));
    if (!value)
        call.Fail("\"%s\" není platné reálné číslo", {call.Str(0)});
    return *value;
}

TScriptValue StrToFloatDef(TScriptCall& call)
{
    return ParseFloat(call.Str(0)).value_or(call.Real(1));
}

qint64 RealToInt64(const TScriptCall& call, double value)
{
    // 2^63 is the first double past the Int64 range.
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        call.Fail("Neplatná operace s reálným číslem");
    return static_cast<qint64>(value);
}

TScriptValue Round(TScriptCall& call)
{
    // Halves go to the even neighbour.
    const int mode = std::fegetround();
    // nearbyint follows the current rounding mode. The mode is therefore set to nearest-even only
    // around this call and restored straight after, so 2.5 gives 2 and 3.5 gives 4.
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(call.Real(0));
    std::fesetround(mode);
    return RealToInt64(call, rounded);
}

TScriptValue Trunc(TScriptCall& call)
{
    // This truncates toward zero, so -2.7 gives -2.
    return RealToInt64(call, std::trunc(call.Real(0)));
}

TScriptValue Odd(TScriptCall& call)
{
    // Testing bit 0 also works for negative two's-complement values, so -3 is odd.
    return qint64((call.Int(0) & 1) != 0 ? 1 : 0);
}

TScriptValue AbsInt(TScriptCall& call)
{
    // The negation is done in unsigned arithmetic, so no signed overflow occurs in C++.
    return call.Int(0) < 0 ? static_cast<qint64>(0ULL - static_cast<quint64>(call.Int(0))) : call.Int(0);
}

TScriptValue AbsReal(TScriptCall& call)
{
    return std::fabs(call.Real(0));
}

TScriptValue MinInt(TScriptCall& call)
{
    return std::min(call.Int(0), call.Int(1));
}

TScriptValue MinReal(TScriptCall& call)
{
    return std::min(call.Real(0), call.Real(1));
}

TScriptValue MaxInt(TScriptCall& call)
{
    return std::max(call.Int(0), call.Int(1));
}

TScriptValue MaxReal(TScriptCall& call)
{
    return std::max(call.Real(0), call.Real(1));
}

TScriptValue Assigned(TScriptCall& call)
{
    // Only the reference is tested, so a nil reference gives 0 while a freed object still gives 1.
    return qint64(ObjectOf(call.Value(0)) ? 1 : 0);
}

bool FormatWidthsFit(const QString& format)
{
    // Each '%' is followed by a run of digits, '-' and '.', which is the width and precision part
    // of the specifier. Any digit group in that run above kMaxFormatWidth refuses the whole
    // format. For example, "%5.1001f" fails on 1001.
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format.at(i) != u'%')
            continue;
        qsizetype j = i + 1;
        while (j < format.size() && (format.at(j).isDigit() || format.at(j) == u'-' || format.at(j) == u'.')) {
            qint64 number = 0;
            while (j < format.size() && format.at(j).isDigit()) {
                number = number * 10 + format.at(j++).digitValue();
                // The check runs after every digit, so a very long digit run stops early instead
                // of overflowing number.
                if (number > kMaxFormatWidth)
                    return false;
            }
            if (j < format.size() && (format.at(j) == u'-' || format.at(j) == u'.'))
                ++j;
        }
        // Moving i to the first character after the run means that in "%%" the second '%' is
        // skipped by the loop's increment and does not start a specifier.
        i = j;
    }
    return true;
}

TScriptValue Format(TScriptCall& call)
{
    const QString& format = call.Str(0);
    bool ok = FormatWidthsFit(format);
    // Argument 1 holds the QVariantList built for Args. When the widths are refused, FormatText is
    // not called, and either failure reaches the same error.
    const QString text = ok ? FormatText(format, std::get<QVariantList>(call.Value(1)), &ok) : QString();
    if (!ok)
        call.Fail("Formát \"%s\" je neplatný nebo neodpovídá argumentům", {format});
    return call.Text(text);
}

TScriptValue StringReplace(TScriptCall& call)
{
    QString text = call.Str(0);
    const QString& oldPattern = call.Str(1);
    const QString& newPattern = call.Str(2);
    const qint64 flags = call.Int(3);
    // Flags is the set mask of TReplaceFlags. Bit 1 asks for every match and bit 2 for matching
    // without regard to case.
    const bool all = (flags & 1) != 0;
    const Qt::CaseSensitivity cs = (flags & 2) != 0 ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // An empty OldPattern returns S unchanged.
    if (oldPattern.isEmpty())
        return text;
    if (all) {
        // The count uses the same case rule as the replacement, so the checked length matches the
        // result. For example, replacing every "a" in "aaa" with "bb" checks 3 + 3 × 1 = 6.
        const qint64 count = text.count(oldPattern, cs);
        call.Run.CheckLength(call.At, text.size() + count * (newPattern.size() - oldPattern.size()));
        text.replace(oldPattern, newPattern, cs);
    } else {
        // Without the all flag only the first match is replaced.
        const qsizetype at = text.indexOf(oldPattern, 0, cs);
        if (at >= 0) {
            call.Run.CheckLength(call.At, text.size() + newPattern.size() - oldPattern.size());
            text.replace(at, oldPattern.size(), newPattern);
        }
    }
    return call.Text(text);
}

} // namespace

void RegisterStringRoutines(TScriptLibrary& library)
{
    // Each routine reads its arguments by their position in its signature, so reordering
    // parameters here requires the same change in the routine.
    library.AddRoutine("function Length(const S: string): Integer", Length);
    // Count defaults to the largest Integer, so Copy(S, I) takes the rest of S once Copy clips the
    // count.
    library.AddRoutine("function Copy(const S: string; Index: Integer; Count: Integer = 2147483647): string", Copy);
    library.AddRoutine("function Pos(const SubStr, S: string): Integer", Pos);
    library.AddRoutine("function PosEx(const SubStr, S: string; Offset: Integer = 1): Integer", PosEx);
    library.AddRoutine("procedure Delete(var S: string; Index, Count: Integer)", Delete);
    library.AddRoutine("procedure Insert(const Source: string; var S: string; Index: Integer)", Insert);
    library.AddRoutine("procedure SetLength(var S: string; NewLength: Integer)", SetLength);
    library.AddRoutine("function Trim(const S: string): string", Trim);
    library.AddRoutine("function TrimLeft(const S: string): string", TrimLeft);
    library.AddRoutine("function TrimRight(const S: string): string", TrimRight);
    library.AddRoutine("function UpperCase(const S: string): string", UpperCase);
    library.AddRoutine("function LowerCase(const S: string): string", LowerCase);
    library.AddRoutine("function AnsiUpperCase(const S: string): string", AnsiUpperCase);
    library.AddRoutine("function AnsiLowerCase(const S: string): string", AnsiLowerCase);
    library.AddRoutine("function CompareStr(const S1, S2: string): Integer", CompareStr);
    library.AddRoutine("function CompareText(const S1, S2: string): Integer", CompareText);
    library.AddRoutine("function SameText(const S1, S2: string): Boolean", SameText);
    library.AddRoutine("function StringOfChar(Ch: Char; Count: Integer): string", StringOfChar);
    library.AddRoutine("function QuotedStr(const S: string): string", QuotedStr);
    library.AddRoutine("function LeftStr(const AText: string; ACount: Integer): string", LeftStr);
    library.AddRoutine("function RightStr(const AText: string; ACount: Integer): string", RightStr);
    library.AddRoutine("function StartsStr(const ASubText, AText: string): Boolean", StartsStr);
    library.AddRoutine("function EndsStr(const ASubText, AText: string): Boolean", EndsStr);
    library.AddRoutine("function StartsText(const ASubText, AText: string): Boolean", StartsText);
    library.AddRoutine("function ContainsStr(const AText, ASubText: string): Boolean", ContainsStr);
    library.AddRoutine("function ContainsText(const AText, ASubText: string): Boolean", ContainsText);

    library.AddRoutine("function IntToStr(Value: Int64): string", IntToStr);
    library.AddRoutine("function IntToHex(Value: Int64; Digits: Integer): string", IntToHex);
    library.AddRoutine("function StrToInt(const S: string): Integer", StrToInt);
    library.AddRoutine("function StrToIntDef(const S: string; Default: Integer): Integer", StrToIntDef);
    library.AddRoutine("function StrToInt64(const S: string): Int64", StrToInt64);
    library.AddRoutine("function StrToInt64Def(const S: string; Default: Int64): Int64", StrToInt64Def);
    library.AddRoutine("function TryStrToInt(const S: string; var Value: Integer): Boolean", TryStrToInt);
    library.AddRoutine("function FloatToStr(Value: Extended): string", FloatToStr);
    library.AddRoutine("function StrToFloat(const S: string): Extended", StrToFloat);
    library.AddRoutine("function StrToFloatDef(const S: string; Default: Extended): Extended", StrToFloatDef);
    library.AddRoutine("function Round(X: Extended): Int64", Round);
    library.AddRoutine("function Trunc(X: Extended): Int64", Trunc);
    library.AddRoutine("function Odd(X: Int64): Boolean", Odd);
    // Integer overloads first: they are taken when every argument is an integer.
    library.AddRoutine("function Abs(X: Int64): Int64", AbsInt);
    library.AddRoutine("function Abs(X: Extended): Extended", AbsReal);
    library.AddRoutine("function Min(A, B: Int64): Int64", MinInt);
    library.AddRoutine("function Min(A, B: Extended): Extended", MinReal);
    library.AddRoutine("function Max(A, B: Int64): Int64", MaxInt);
    library.AddRoutine("function Max(A, B: Extended): Extended", MaxReal);
    library.AddRoutine("function Assigned(const P: TObject): Boolean", Assigned);

    library.AddRoutine("function Format(const Format: string; const Args: array of const): string", Format);
    library.AddRoutine(
        "function StringReplace(const S, OldPattern, NewPattern: string; Flags: TReplaceFlags): string",
        StringReplace);
}
