/*
 * Turns a duration in days into Czech words for its two largest units, with Czech plural forms.
 * DurationToText converts the days to whole seconds and splits them into years, weeks, days,
 * hours, minutes and seconds. It then picks the largest nonzero unit and pairs it with the next
 * one through Pair and PluralWord. Very long spans are given as centuries or millennia instead.
 */
#include "map/DurationText.h"

#include <cmath>
#include <cstdint>

namespace {

struct TUnitWords
{
    const char* One;
    const char* Few;
    const char* Many;
};

constexpr TUnitWords kYear { "rok", "roky", "let" };
constexpr TUnitWords kWeek { "týden", "týdny", "týdnů" };
constexpr TUnitWords kDay { "den", "dny", "dnů" };
constexpr TUnitWords kHour { "hodina", "hodiny", "hodin" };
constexpr TUnitWords kMinute { "minuta", "minuty", "minut" };
constexpr TUnitWords kSecond { "sekunda", "sekundy", "sekund" };

QString PluralWord(const TUnitWords& unit, int64_t count)
{
    // A zero count gives an empty word, which is why a pair such as "2 týdny " keeps its trailing
    // blank.
    if (count == 0)
        return {};
    // The count picks the word form: 1 takes One, 2 to 4 take Few, and 5 or more take Many.
    const char* word = count == 1 ? unit.One : (count <= 4 ? unit.Few : unit.Many);
    return QStringLiteral("%1 %2").arg(count).arg(QString::fromUtf8(word));
}

QString Pair(const TUnitWords& first, int64_t firstCount, const TUnitWords& second, int64_t secondCount)
{
    return PluralWord(first, firstCount) + QLatin1Char(' ') + PluralWord(second, secondCount);
}

} // namespace

QString DurationToText(double days)
{
    const double total = days * 24 * 60 * 60;
    // The 9.0e18 limit keeps the cast to int64_t below its maximum, about 9.22e18.
    if (!std::isfinite(total) || total < 0 || total > 9.0e18)
        return QString::fromUtf8("věčnost");
    // Days arrive as fractions: a whole second must not become 0.999... of one.
    int64_t rest = int64_t(total + 1e-6);
    // A year here is 365 days (31536000 s), and a week is 604800 s.
    const int64_t years = rest / 31536000;
    rest -= years * 31536000;
    const int64_t weeks = rest / 604800;
    rest -= weeks * 604800;
    const int64_t wholeDays = rest / 86400;
    rest -= wholeDays * 86400;
    const int64_t hours = rest / 3600;
    rest -= hours * 3600;
    const int64_t minutes = rest / 60;
    const int64_t seconds = rest - minutes * 60;
    // For example, 7400 years gives llround(7.4) = 7 millennia, and 740 years gives llround(7.4) =
    // 7 centuries.
    if (years > 5000)
        return QString::fromUtf8("%1 tisíciletí").arg(std::llround(years / 1000.0));
    if (years > 500)
        return QString::fromUtf8("%1 století").arg(std::llround(years / 100.0));
    if (years > 0)
        return Pair(kYear, years, kWeek, weeks);
    if (weeks > 0)
        return Pair(kWeek, weeks, kDay, wholeDays);
    // For example, 1.0416667 days is 90000 s, which gives 1 day and 3600 s, so the text is "1 den
    // 1 hodina".
    if (wholeDays > 0)
        return Pair(kDay, wholeDays, kHour, hours);
    if (hours > 0)
        return Pair(kHour, hours, kMinute, minutes);
    if (minutes > 0)
        return PluralWord(kMinute, minutes);
    return PluralWord(kSecond, seconds);
}
