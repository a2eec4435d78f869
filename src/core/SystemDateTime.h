#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// Dates and times as the user's system writes them (short formats unless
// named long). Short date formats often carry a two-digit year; reading one
// places it within 50 years of today instead of in the 1900s.
QString SystemDateText(const QDate& date);
QString SystemTimeText(const QTime& time);
QString SystemLongTimeText(const QTime& time);
QString SystemDateTimeText(const QDateTime& dateTime);

// Invalid results when the text does not convert.
QDate ParseSystemDate(const QString& text);
QTime ParseSystemTime(const QString& text);
// The long format (with seconds), else the short one.
QTime ParseSystemLongTime(const QString& text);
QDateTime ParseSystemDateTime(const QString& text);
