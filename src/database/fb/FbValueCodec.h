#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <firebird/Interface.h>

// Conversions between Qt values and Firebird's wire forms.
ISC_DATE EncodeFbDate(const QDate& date);
QDate DecodeFbDate(ISC_DATE date);
ISC_TIME EncodeFbTime(const QTime& time);
QTime DecodeFbTime(ISC_TIME time);
ISC_TIMESTAMP EncodeFbTimestamp(const QDateTime& dateTime);
QDateTime DecodeFbTimestamp(const ISC_TIMESTAMP& timestamp);

// Blob contents, written and read in segments.
ISC_QUAD WriteFbBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const QByteArray& bytes);
QByteArray ReadFbBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, ISC_QUAD id);
