/*
 * Provides the date and time routines scripts can call and converts between the script's Double
 * TDateTime and Qt's QDateTime. ScriptToDateTime and DateTimeToScript are the two conversion
 * points. CheckedDateTime wraps the first one and fails the call for values that have no date, and
 * every routine that reads a TDateTime argument goes through it. Text conversions use the default
 * QLocale's short date form widened to a four-digit year, and FormatScriptDateTime interprets the
 * FormatDateTime letters over that locale.
 */
#include "ScriptDateRoutines.h"

#include "TScriptCall.h"
#include "TScriptLibrary.h"

#include <QDateTime>
#include <QLocale>
#include <optional>
#include <cmath>

namespace {

constexpr double kMSecsPerDay = 86400000.0;
// The TDateTime value of the Unix epoch: UnixToDateTime(86400) gives 25569 + 1 = 25570.
constexpr double kUnixDateDelta = 25569.0;

QDate Epoch()
{
    return QDate(1899, 12, 30);
}

// TDateTime counts days since 30 December 1899, the fraction being the
// time of day. Values outside the years 1 to 9999 have no date.
double DateTimeToScript(const QDateTime& dateTime)
{
    // Whole days come from daysTo and the time of day is added as a fraction: noon on 31 December
    // 1899 gives 1 + 43200000 / 86400000 = 1.5.
    return static_cast<double>(Epoch().daysTo(dateTime.date()))
        + dateTime.time().msecsSinceStartOfDay() / kMSecsPerDay;
}

std::optional<QDateTime> ScriptToDateTime(double value)
{
    // 1 January 1 and 31 December 9999.
    if (!std::isfinite(value) || value < -693593.0 || value >= 2958466.0)
        return std::nullopt;
    // The integer part truncates toward zero and the fraction is taken as an absolute value. So
    // -1.25 means one day before the epoch at 06:00, which is 29 December 1899 at 06:00.
    qint64 days = static_cast<qint64>(std::trunc(value));
    qint64 msecs = std::llround(std::fabs(value - static_cast<double>(days)) * kMSecsPerDay);
    // Rounding can reach a full day; for example, a fraction of 0.9999999999 rounds to 86400000
    // ms. That case moves one day further from the epoch at 00:00 and keeps the milliseconds
    // inside the range fromMSecsSinceStartOfDay accepts.
    if (msecs >= static_cast<qint64>(kMSecsPerDay)) {
        msecs = 0;
        days += value < 0 ? -1 : 1;
    }
    return QDateTime(Epoch().addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

// The locale's short date form with a four-digit year, so that dates
// written by DateToStr read back unchanged.
QString ShortDateFormat()
{
    // A locale form such as "d.M.yy" becomes "d.M.yyyy"; a form that already has "yyyy" is left
    // alone.
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString DateSeparator()
{
    // The first non-letter of the short form is taken as its separator, "." for "dd.MM.yyyy". "/"
    // is used only when the form has none.
    for (const QChar c : ShortDateFormat()) {
        if (!c.isLetter())
            return QString(c);
    }
    return QStringLiteral("/");
}

QDateTime CheckedDateTime(const TScriptCall& call, double value)
{
    const auto dateTime = ScriptToDateTime(value);
    if (!dateTime)
        call.Fail("Neplatná hodnota data a času (%s)", {QString::number(value, 'g', 15)});
    return *dateTime;
}

std::optional<double> EncodeDate(qint64 year, qint64 month, qint64 day)
{
    // A date must pass both tests: a year from 1 to 9999 and a real calendar day. So 29 February
    // of a non-leap year gives no value.
    const QDate date(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
    if (year < 1 || year > 9999 || !date.isValid())
        return std::nullopt;
    return static_cast<double>(Epoch().daysTo(date));
}

std::optional<double> EncodeTime(qint64 hour, qint64 minute, qint64 second, qint64 msec)
{
    if (hour >= 24 || minute >= 60 || second >= 60 || msec >= 1000)
        return std::nullopt;
    // For example, 12:30:00.000 gives (12*60+30)*60*1000 = 45000000 ms, and 45000000 / 86400000 =
    // 0.5208333.
    return static_cast<double>(((hour * 60 + minute) * 60 + second) * 1000 + msec) / kMSecsPerDay;
}

TScriptValue EncodeDateRoutine(TScriptCall& call)
{
    const auto value = EncodeDate(call.Int(0), call.Int(1), call.Int(2));
    if (!value)
        call.Fail("Neplatný argument pro kódování data");
    return *value;
}

TScriptValue EncodeTimeRoutine(TScriptCall& call)
{
    const auto value = EncodeTime(call.Int(0), call.Int(1), call.Int(2), call.Int(3));
    if (!value)
        call.Fail("Neplatný argument pro kódování času");
    return *value;
}

TScriptValue TryEncodeDate(TScriptCall& call)
{
    const auto value = EncodeDate(call.Int(0), call.Int(1), call.Int(2));
    // The var argument is written only on success, so a failed call leaves the script's variable
    // as it was and returns 0.
    if (value)
        call.Var(3) = *value;
    return qint64(value ? 1 : 0);
}

TScriptValue TryEncodeTime(TScriptCall& call)
{
    const auto value = EncodeTime(call.Int(0), call.Int(1), call.Int(2), call.Int(3));
    if (value)
        call.Var(4) = *value;
    return qint64(value ? 1 : 0);
}

TScriptValue DecodeDate(TScriptCall& call)
{
    const QDate date = CheckedDateTime(call, call.Real(0)).date();
    call.Var(1) = qint64(date.year());
    call.Var(2) = qint64(date.month());
    call.Var(3) = qint64(date.day());
    return {};
}

TScriptValue DecodeTime(TScriptCall& call)
{
    const QTime time = CheckedDateTime(call, call.Real(0)).time();
    call.Var(1) = qint64(time.hour());
    call.Var(2) = qint64(time.minute());
    call.Var(3) = qint64(time.second());
    call.Var(4) = qint64(time.msec());
    return {};
}

// Qt numbers the days Monday 1 through Sunday 7; modulo 7 plus one turns Sunday's 7 into 1 and
// Monday's 1 into 2.
TScriptValue DayOfWeek(TScriptCall& call)
{
    // Sunday is 1.
    return qint64(CheckedDateTime(call, call.Real(0)).date().dayOfWeek() % 7 + 1);
}

TScriptValue Date(TScriptCall&)
{
    // floor keeps the whole days and drops the time of day: a current value of 45000.75 gives
    // 45000.
    return std::floor(DateTimeToScript(QDateTime::currentDateTime()));
}

TScriptValue Time(TScriptCall&)
{
    const double now = DateTimeToScript(QDateTime::currentDateTime());
    // What remains after the whole days, so 45000.75 gives 0.75.
    return now - std::floor(now);
}

TScriptValue Now(TScriptCall&)
{
    return DateTimeToScript(QDateTime::currentDateTime());
}

TScriptValue DateTimeToUnix(TScriptCall& call)
{
    // Called only so that an argument with no date fails. The seconds are then computed from the
    // number itself, so 25570.5 gives (25570.5 - 25569) * 86400 = 129600.
    CheckedDateTime(call, call.Real(0));
    return qint64(std::llround((call.Real(0) - kUnixDateDelta) * 86400.0));
}

TScriptValue UnixToDateTime(TScriptCall& call)
{
    return static_cast<double>(call.Int(0)) / 86400.0 + kUnixDateDelta;
}

TScriptValue DateToStr(TScriptCall& call)
{
    // Writes with the widened short form, so the year has four digits and StrToDate can read the
    // text back.
    return QLocale().toString(CheckedDateTime(call, call.Real(0)).date(), ShortDateFormat());
}

// The short date form that also reads days and months written without
// their leading zero ("dd" and "MM" become "d" and "M").
QString RelaxedDateFormat(const QString& format)
{
    QString relaxed;
    qsizetype i = 0;
    while (i < format.size()) {
        // Each run of one repeated character is copied whole, except that exactly "dd" and "MM"
        // shrink to one letter. "dd.MM.yyyy" becomes "d.M.yyyy", while "ddd" and "yyyy" stay as
        // they are.
        qsizetype end = i;
        while (end < format.size() && format.at(end) == format.at(i))
            ++end;
        const QString run = format.mid(i, end - i);
        relaxed += run == QLatin1String("dd") || run == QLatin1String("MM") ? run.left(1) : run;
        i = end;
    }
    return relaxed;
}

TScriptValue StrToDate(TScriptCall& call)
{
    const QString text = call.Str(0).trimmed();
    // The exact short form is tried first. The relaxed form is tried only when the exact form
    // rejects the text, so a day or month written without its leading zero is still read.
    QDate date = QLocale().toDate(text, ShortDateFormat());
    if (!date.isValid())
        date = QLocale().toDate(text, RelaxedDateFormat(ShortDateFormat()));
    if (!date.isValid())
        call.Fail("\"%s\" není platné datum", {call.Str(0)});
    // Only the date part is parsed, so the result is always a whole number of days.
    return static_cast<double>(Epoch().daysTo(date));
}

qsizetype RunLength(const QString& text, qsizetype at)
{
    // Counted case-insensitively, so "Dd" is one run of length two.
    const QChar c = text.at(at).toLower();
    qsizetype end = at;
    while (end < text.size() && text.at(end).toLower() == c)
        ++end;
    return end - at;
}

bool StartsWithAt(const QString& text, qsizetype at, const char* word)
{
    return text.mid(at).startsWith(QLatin1String(word), Qt::CaseInsensitive);
}

// FormatDateTime's format letters (d dd ddd dddd ddddd m mm mmm mmmm yy
// yyyy h hh n nn s ss z zzz t tt c am/pm a/p, "/" and ":" separators,
// quoted literals); names and the date form come from the default QLocale.
QString FormatScriptDateTime(const QString& format, const QDateTime& dateTime)
{
    const QLocale locale;
    const QDate date = dateTime.date();
    const QTime time = dateTime.time();
    // Decided over the whole format before any output, so an hour field written before the am/pm
    // marker is already shown on the 12-hour clock.
    const bool twelveHours = format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
        || format.contains(QLatin1String("a/p"), Qt::CaseInsensitive);
    QString result;
    // Set after an hour field and cleared at the next letter other than h. While it is set, an "m"
    // or "mm" run prints minutes: in "hh:mm" the colon keeps it set and mm gives minutes, while in
    // "dd.mm" mm gives the month.
    bool afterHour = false;
    qsizetype i = 0;
    while (i < format.size()) {
        const QChar c = format.at(i);
        const QChar lower = c.toLower();
        if (c == u'"' || c == u'\'') {
            // A literal runs to the next quote of the same kind. With no closing quote, it takes
            // the rest of the format.
            const qsizetype end = format.indexOf(c, i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            result += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        // The marker is matched case-insensitively, but the output is always upper case.
        if (StartsWithAt(format, i, "am/pm")) {
            result += time.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM");
            i += 5;
            continue;
        }
        if (StartsWithAt(format, i, "a/p")) {
            result += time.hour() < 12 ? QStringLiteral("A") : QStringLiteral("P");
            i += 3;
            continue;
        }
        const qsizetype count = RunLength(format, i);
        bool hour = false;
        if (lower == u'd') {
            if (count == 1 || count == 2)
                result += QString::number(date.day()).rightJustified(count, u'0');
            else if (count == 3)
                result += locale.dayName(date.dayOfWeek(), QLocale::ShortFormat);
            else if (count == 4)
                result += locale.dayName(date.dayOfWeek(), QLocale::LongFormat);
            else if (count == 5)
                result += locale.toString(date, ShortDateFormat());
            else
                result += locale.toString(date, QLocale::LongFormat);
        } else if (lower == u'm') {
            if (afterHour && count <= 2)
                result += QString::number(time.minute()).rightJustified(count, u'0');
            else if (count <= 2)
                result += QString::number(date.month()).rightJustified(count, u'0');
            else if (count == 3)
                result += locale.monthName(date.month(), QLocale::ShortFormat);
            else
                result += locale.monthName(date.month(), QLocale::LongFormat);
        } else if (lower == u'y') {
            // Two or fewer y give the last two digits, so 2005 gives "05"; three or more give the
            // full year padded to four digits.
            result += count <= 2 ? QString::number(date.year() % 100).rightJustified(2, u'0')
                                 : QString::number(date.year()).rightJustified(4, u'0');
        } else if (lower == u'h') {
            int h = time.hour();
            if (twelveHours) {
                // On the 12-hour clock hour 0 shows as 12 and hour 13 as 1.
                h %= 12;
                if (h == 0)
                    h = 12;
            }
            // Padding never goes beyond two digits, so "hhh" prints like "hh".
            result += QString::number(h).rightJustified(std::min<qsizetype>(count, 2), u'0');
            hour = true;
        } else if (lower == u'n') {
            result += QString::number(time.minute()).rightJustified(std::min<qsizetype>(count, 2), u'0');
        } else if (lower == u's') {
            result += QString::number(time.second()).rightJustified(std::min<qsizetype>(count, 2), u'0');
        } else if (lower == u'z') {
            // Three or more z pad to three digits, so 7 ms gives "007"; fewer print the plain
            // number.
            result += count >= 3 ? QString::number(time.msec()).rightJustified(3, u'0') : QString::number(time.msec());
        } else if (lower == u't') {
            result += locale.toString(time, count >= 2 ? QLocale::LongFormat : QLocale::ShortFormat);
        } else if (lower == u'c') {
            result += locale.toString(date, ShortDateFormat());
            // The time is appended only when it is not exactly midnight.
            if (time.msecsSinceStartOfDay() != 0)
                result += u' ' + locale.toString(time, QLocale::LongFormat);
        } else if (c == u'/') {
            result += DateSeparator();
        } else {
            // Any other run, such as ":" or "-", is copied as written.
            result += format.mid(i, count);
        }
        if (lower != u'h' && lower.isLetter())
            afterHour = false;
        if (hour)
            afterHour = true;
        i += count;
    }
    return result;
}

TScriptValue FormatDateTime(TScriptCall& call)
{
    return call.Text(FormatScriptDateTime(call.Str(0), CheckedDateTime(call, call.Real(1))));
}

} // namespace

void RegisterDateRoutines(TScriptLibrary& library)
{
    library.AddRoutine("function EncodeDate(Year, Month, Day: Word): TDateTime", EncodeDateRoutine);
    library.AddRoutine("function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime", EncodeTimeRoutine);
    library.AddRoutine("function TryEncodeDate(Year, Month, Day: Word; var Date: TDateTime): Boolean", TryEncodeDate);
    library.AddRoutine("function TryEncodeTime(Hour, Min, Sec, MSec: Word; var Time: TDateTime): Boolean",
                       TryEncodeTime);
    library.AddRoutine("procedure DecodeDate(const DateTime: TDateTime; var Year, Month, Day: Word)", DecodeDate);
    library.AddRoutine("procedure DecodeTime(const DateTime: TDateTime; var Hour, Min, Sec, MSec: Word)", DecodeTime);
    library.AddRoutine("function DayOfWeek(const DateTime: TDateTime): Word", DayOfWeek);
    library.AddRoutine("function Date: TDateTime", Date);
    library.AddRoutine("function Time: TDateTime", Time);
    library.AddRoutine("function Now: TDateTime", Now);
    library.AddRoutine("function DateTimeToUnix(D: TDateTime): Int64", DateTimeToUnix);
    library.AddRoutine("function UnixToDateTime(U: Int64): TDateTime", UnixToDateTime);
    library.AddRoutine("function DateToStr(D: TDateTime): string", DateToStr);
    library.AddRoutine("function StrToDate(const S: string): TDateTime", StrToDate);
    library.AddRoutine("function FormatDateTime(const fmt: string; D: TDateTime): string", FormatDateTime);
}
