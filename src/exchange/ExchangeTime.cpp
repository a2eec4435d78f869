#include "exchange/ExchangeTime.h"

#include <QRegularExpression>

namespace {

// Farther from an hour than any clock change moves the clock.
constexpr qint64 kClockChangeReachMs = 3 * 3600 * 1000;

// "yyyy-MM-dd", the separator, "HH:mm:ss" and the zone's "Z" when asked for,
// of a UTC time, written digit by digit: Qt reads a format again for every
// time, which a million lines feel. Years outside 1-9999 are left to Qt.
std::optional<QString> DigitsText(const QDateTime& utc, char separator, bool zulu)
{
    const QDate date = utc.date();
    const QTime time = utc.time();
    if (date.year() < 1 || date.year() > 9999)
        return std::nullopt;
    char text[20];
    const auto put = [&text](int at, int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            text[at + i] = char('0' + value % 10);
    };
    put(0, date.year(), 4);
    text[4] = '-';
    put(5, date.month(), 2);
    text[7] = '-';
    put(8, date.day(), 2);
    text[10] = separator;
    put(11, time.hour(), 2);
    text[13] = ':';
    put(14, time.minute(), 2);
    text[16] = ':';
    put(17, time.second(), 2);
    text[19] = 'Z';
    return QString::fromLatin1(text, zulu ? 20 : 19);
}

} // namespace

QDateTime StoredToUtc(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::LocalTime).toUTC();
}

QDateTime TStoredToUtc::operator()(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return StoredToUtc(date, time);
    const qint64 hour = date.toJulianDay() * 24 + time.hour();
    auto offset = FHourOffsets.constFind(hour);
    if (offset == FHourOffsets.cend())
        offset = FHourOffsets.insert(hour, HourOffset(date, time.hour()));
    if (!*offset)
        return StoredToUtc(date, time);
    return QDateTime(date, time, Qt::UTC).addSecs(-**offset);
}

std::optional<int> TStoredToUtc::HourOffset(const QDate& date, int hour)
{
    const QDateTime start(date, QTime(hour, 0), Qt::LocalTime);
    const QDateTime end(date, QTime(hour, 59, 59, 999), Qt::LocalTime);
    // A time the clock skipped comes back moved.
    if (start.date() != date || start.time() != QTime(hour, 0) || end.date() != date
        || end.time() != QTime(hour, 59, 59, 999))
        return std::nullopt;
    const int offset = start.offsetFromUtc();
    if (end.offsetFromUtc() != offset)
        return std::nullopt;
    // The same offset well before and well after: no time of the hour is
    // there twice either.
    for (const qint64 at :
        { start.toMSecsSinceEpoch() - kClockChangeReachMs, end.toMSecsSinceEpoch() + kClockChangeReachMs })
        if (QDateTime::fromMSecsSinceEpoch(at, Qt::LocalTime).offsetFromUtc() != offset)
            return std::nullopt;
    return offset;
}

QDateTime UtcToStored(const QDateTime& time)
{
    return time.toLocalTime();
}

QString IsoUtcText(const QDateTime& time)
{
    if (!time.isValid())
        return QString();
    const QDateTime utc = time.toUTC();
    if (std::optional<QString> text = DigitsText(utc, 'T', true))
        return *text;
    return utc.toString(Qt::ISODate);
}

QString WigleUtcText(const QDateTime& time)
{
    if (!time.isValid())
        return QString();
    const QDateTime utc = time.toUTC();
    if (std::optional<QString> text = DigitsText(utc, ' ', false))
        return *text;
    return utc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QDateTime ParseExchangeTime(const QString& text)
{
    // Date and clock are read apart and joined as UTC: read as one text
    // without an offset, Qt would take a local time, which in the hour a
    // spring change skips does not exist.
    static const QRegularExpression form(QStringLiteral(
        "^(\\d{4}-\\d{2}-\\d{2})[T ](\\d{2}:\\d{2}(?::\\d{2}(?:\\.\\d{1,3})?)?)(Z|[+-]\\d{2}:?\\d{2})?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return QDateTime();
    const QDate date = QDate::fromString(match.captured(1), Qt::ISODate);
    const QTime time = QTime::fromString(match.captured(2), Qt::ISODate);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    const QDateTime utc(date, time, Qt::UTC);
    const QString zone = match.captured(3);
    if (zone.isEmpty() || zone == QStringLiteral("Z"))
        return utc;
    const QString digits = QString(zone).remove(u':');
    const int hours = digits.mid(1, 2).toInt();
    const int minutes = digits.mid(3, 2).toInt();
    if (hours > 14 || minutes > 59)
        return QDateTime();
    const int offset = (hours * 3600 + minutes * 60) * (zone.startsWith(u'-') ? -1 : 1);
    return utc.addSecs(-offset);
}
