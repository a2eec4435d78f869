#include "core/SystemDateTime.h"

#include <QLocale>

namespace {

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
    const QTime time = QLocale::system().toTime(text.trimmed(), QLocale::LongFormat);
    return time.isValid() ? time : ParseSystemTime(text);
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
