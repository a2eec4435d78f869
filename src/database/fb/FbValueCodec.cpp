/*
 * Converts Qt dates and times to and from Firebird's encoded forms through the client's util
 * interface. It also writes and reads whole blobs in segments of at most 32768 bytes. Each blob
 * operation runs inside FbCall, and the blob interface is released when any step throws.
 */
#include "database/fb/FbValueCodec.h"

#include "database/fb/FbClient.h"

namespace {

// Firebird counts time in units of 1/10000 second.
constexpr unsigned kFractionsPerMillisecond = 10;
// The largest piece passed to putSegment, and the size of the read buffer on the stack.
constexpr int kSegmentSize = 32768;

} // namespace

ISC_DATE EncodeFbDate(const QDate& date)
{
    return TFbClient::Util()->encodeDate(static_cast<unsigned>(date.year()), static_cast<unsigned>(date.month()),
        static_cast<unsigned>(date.day()));
}

QDate DecodeFbDate(ISC_DATE date)
{
    unsigned year = 0, month = 0, day = 0;
    TFbClient::Util()->decodeDate(date, &year, &month, &day);
    return QDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
}

ISC_TIME EncodeFbTime(const QTime& time)
{
    // Milliseconds become ten-thousandths of a second: 12:30:45.250 passes 250 ms as 2500
    // fractions.
    return TFbClient::Util()->encodeTime(static_cast<unsigned>(time.hour()), static_cast<unsigned>(time.minute()),
        static_cast<unsigned>(time.second()), static_cast<unsigned>(time.msec()) * kFractionsPerMillisecond);
}

QTime DecodeFbTime(ISC_TIME time)
{
    unsigned hours = 0, minutes = 0, seconds = 0, fractions = 0;
    TFbClient::Util()->decodeTime(time, &hours, &minutes, &seconds, &fractions);
    // Fractions below a millisecond are dropped, so 2507 fractions give 250 ms.
    return QTime(static_cast<int>(hours), static_cast<int>(minutes), static_cast<int>(seconds),
        static_cast<int>(fractions / kFractionsPerMillisecond));
}

ISC_TIMESTAMP EncodeFbTimestamp(const QDateTime& dateTime)
{
    ISC_TIMESTAMP result;
    // Date and time are encoded separately from date() and time(); the QDateTime's time zone plays
    // no part.
    result.timestamp_date = EncodeFbDate(dateTime.date());
    result.timestamp_time = EncodeFbTime(dateTime.time());
    return result;
}

QDateTime DecodeFbTimestamp(const ISC_TIMESTAMP& timestamp)
{
    return QDateTime(DecodeFbDate(timestamp.timestamp_date), DecodeFbTime(timestamp.timestamp_time));
}

ISC_QUAD WriteFbBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, const QByteArray& bytes)
{
    return FbCall([&](Firebird::ThrowStatusWrapper& status) {
        ISC_QUAD id {};
        Firebird::IBlob* blob = attachment->createBlob(&status, transaction, &id, 0, nullptr);
        try {
            // 70000 bytes go as segments of 32768, 32768 and 4464. Empty input writes no segment
            // and closes an empty blob.
            for (qsizetype offset = 0; offset < bytes.size(); offset += kSegmentSize) {
                const auto length = static_cast<unsigned>(std::min<qsizetype>(kSegmentSize, bytes.size() - offset));
                blob->putSegment(&status, length, bytes.constData() + offset);
            }
            blob->close(&status);
        } catch (...) {
            blob->release();
            throw;
        }
        return id;
    });
}

QByteArray ReadFbBlob(Firebird::IAttachment* attachment, Firebird::ITransaction* transaction, ISC_QUAD id)
{
    return FbCall([&](Firebird::ThrowStatusWrapper& status) {
        QByteArray result;
        Firebird::IBlob* blob = attachment->openBlob(&status, transaction, &id, 0, nullptr);
        try {
            char segment[kSegmentSize];
            for (;;) {
                unsigned length = 0;
                const int state = blob->getSegment(&status, sizeof segment, segment, &length);
                // RESULT_SEGMENT means only part of a segment fit in the buffer, so that part is
                // kept and reading continues. Any other state, such as the end of the data, stops
                // the loop.
                if (state != Firebird::IStatus::RESULT_OK && state != Firebird::IStatus::RESULT_SEGMENT)
                    break;
                result.append(segment, static_cast<qsizetype>(length));
            }
            blob->close(&status);
        } catch (...) {
            blob->release();
            throw;
        }
        return result;
    });
}
