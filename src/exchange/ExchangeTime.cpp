#include "exchange/ExchangeTime.h"

#include <QRegularExpression>

QDateTime StoredToUtc(const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return QDateTime();
    return QDateTime(date, time, Qt::LocalTime).toUTC();
}

QDateTime UtcToStored(const QDateTime& time)
{
    return time.toLocalTime();
}

QString IsoUtcText(const QDateTime& time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODate) : QString();
}

QString WigleUtcText(const QDateTime& time)
{
    return time.isValid() ? time.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QString();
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
