/*
 * Writes and reads dates and times in the system locale's formats through QLocale. Text is trimmed
 * before reading. A date read with a format that has only a two-digit year is moved into a window
 * that starts 50 years before today. The long time reader falls back to the short format, and then
 * to the clock digits at the start of the text.
 */
#include "core/SystemDateTime.h"

#include <QLocale>
#include <QRegularExpression>

namespace {

// Moves the date forward by whole centuries until its year is at least the current year minus 50:
// a year read as 1910 becomes 2010 when 2010 is not below that limit. An invalid date, or a format
// with "yyyy", leaves the date as it came.
QDate IntoCenturyWindow(QDate date, const QString& format)
{
    if (!date.isValid() || format.contains(QLatin1String("yyyy")))
        return date;
    const int earliest = QDate::currentDate().year() - 50;
    while (date.year() < earliest)
        date = date.addYears(100);
    return date;
}

} // namespace

QString SystemDateText(const QDate& date)
{
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString SystemTimeText(const QTime& time)
{
    return QLocale::system().toString(time, QLocale::ShortFormat);
}

QString SystemLongTimeText(const QTime& time)
{
    return QLocale::system().toString(time, QLocale::LongFormat);
}

QString SystemDateTimeText(const QDateTime& dateTime)
{
    return QLocale::system().toString(dateTime, QLocale::ShortFormat);
}

QDate ParseSystemDate(const QString& text)
{
    const QLocale locale = QLocale::system();
    const QString format = locale.dateFormat(QLocale::ShortFormat);
    return IntoCenturyWindow(locale.toDate(text.trimmed(), format), format);
}

QTime ParseSystemTime(const QString& text)
{
    return QLocale::system().toTime(text.trimmed(), QLocale::ShortFormat);
}

QTime ParseSystemLongTime(const QString& text)
{
    QTime time = QLocale::system().toTime(text.trimmed(), QLocale::LongFormat);
    if (!time.isValid())
        time = ParseSystemTime(text);
    if (!time.isValid()) {
        // A long format with a time zone name does not read back: the clock
        // digits in front of it do.
        static const QRegularExpression digits(QStringLiteral("^\\s*(\\d{1,2}:\\d{2}(:\\d{2})?)"));
        const QRegularExpressionMatch match = digits.match(text);
        if (match.hasMatch())
            time = QTime::fromString(match.captured(1), match.captured(2).isEmpty() ? "H:mm" : "H:mm:ss");
    }
    return time;
}

QDateTime ParseSystemDateTime(const QString& text)
{
    const QLocale locale = QLocale::system();
    const QString format = locale.dateTimeFormat(QLocale::ShortFormat);
    QDateTime result = locale.toDateTime(text.trimmed(), format);
    if (result.isValid())
        result.setDate(IntoCenturyWindow(result.date(), format));
    return result;
}
