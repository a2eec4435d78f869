/*
 * Fills printf-like format texts from a QVariantList. FormatText walks the format once: it copies
 * plain characters and turns %% into %. For each placeholder it parses the flag, width and
 * precision; Render then converts the next argument by the type letter, in either case. A bad
 * placeholder, a missing argument or an argument of the wrong type empties the whole result;
 * arguments left over are ignored.
 */
#include "TextFormat.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// Widths and precisions beyond this do not fit: a format text from a
// language file must not make the program pad a text to gigabytes.
constexpr int kMaxWidth = 1000;

struct Placeholder
{
    bool leftAlign = false;
    int width = 0;
    // -1 means no precision was given, so each type uses its own default.
    int precision = -1;
    QChar type;
};

QString Pad(const QString& text, const Placeholder& p)
{
    // A text as wide as the width, or wider, is never cut.
    if (text.size() >= p.width)
        return text;
    return p.leftAlign ? text.leftJustified(p.width) : text.rightJustified(p.width);
}

bool IsInteger(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

bool IsNumber(const QVariant& v)
{
    return IsInteger(v) || v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
}

// Thousands separators for %n.
QString GroupThousands(QString digits)
{
    const qsizetype point = digits.indexOf('.');
    qsizetype end = point < 0 ? digits.size() : point;
    const qsizetype first = digits.startsWith('-') ? 1 : 0;
    // Commas go every three digits left of the point, never right after the sign: "-1234567.00"
    // becomes "-1,234,567.00".
    for (qsizetype i = end - 3; i > first; i -= 3)
        digits.insert(i, ',');
    return digits;
}

std::optional<QString> Render(const Placeholder& p, const QVariant& arg)
{
    const QChar type = p.type.toLower();
    if (type == 's') {
        if (!arg.canConvert<QString>())
            return std::nullopt;
        QString text = arg.toString();
        // For %s the precision cuts the text to that many characters.
        if (p.precision >= 0)
            text = text.left(p.precision);
        return Pad(text, p);
    }
    if (type == 'd' || type == 'u' || type == 'x') {
        if (!IsInteger(arg))
            return std::nullopt;
        const qlonglong value = arg.toLongLong();
        // Hex digits are always uppercase. Other integers take their digits from the absolute
        // value and get the sign back after zero padding, so %.3d of -7 gives "-007".
        QString digits = type == 'x' ? QString::number(value, 16).toUpper() : QString::number(std::llabs(value));
        if (p.precision > 0 && digits.size() < p.precision)
            digits = digits.rightJustified(p.precision, '0');
        if (type != 'x' && value < 0)
            digits.prepend('-');
        return Pad(digits, p);
    }
    if (type == 'f' || type == 'e' || type == 'g' || type == 'n') {
        if (!IsNumber(arg))
            return std::nullopt;
        const double value = arg.toDouble();
        QString text;
        // Without a precision, %f and %n show 2 decimals, %e shows 15 significant digits (14 after
        // the point) and %g 15 significant digits.
        if (type == 'f')
            text = QString::number(value, 'f', p.precision < 0 ? 2 : p.precision);
        else if (type == 'n')
            text = GroupThousands(QString::number(value, 'f', p.precision < 0 ? 2 : p.precision));
        else if (type == 'e')
            text = QString::number(value, 'E', p.precision < 0 ? 14 : p.precision - 1);
        else
            text = QString::number(value, 'g', p.precision < 0 ? 15 : p.precision);
        return Pad(text, p);
    }
    return std::nullopt;
}

} // namespace

QString FormatText(const QString& format, const QVariantList& arguments, bool* ok)
{
    if (ok)
        *ok = true;
    QString result;
    int next = 0;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != '%') {
            result += c;
            continue;
        }
        if (i + 1 < format.size() && format.at(i + 1) == '%') {
            result += '%';
            ++i;
            continue;
        }
        Placeholder p;
        qsizetype j = i + 1;
        if (j < format.size() && format.at(j) == '-') {
            p.leftAlign = true;
            ++j;
        }
        while (j < format.size() && format.at(j).isDigit())
            p.width = std::min(p.width * 10 + format.at(j++).digitValue(), kMaxWidth + 1);
        if (j < format.size() && format.at(j) == '.') {
            p.precision = 0;
            ++j;
            while (j < format.size() && format.at(j).isDigit())
                p.precision = std::min(p.precision * 10 + format.at(j++).digitValue(), kMaxWidth + 1);
        }
        // The call fails when a % ends the format, when no argument is left, or when the width or
        // precision is over 1000.
        if (j >= format.size() || next >= arguments.size() || p.width > kMaxWidth || p.precision > kMaxWidth) {
            if (ok)
                *ok = false;
            return QString();
        }
        p.type = format.at(j);
        const auto rendered = Render(p, arguments.at(next++));
        if (!rendered) {
            if (ok)
                *ok = false;
            return QString();
        }
        result += *rendered;
        i = j;
    }
    return result;
}
