/*
 * Produces one $GPRMC sentence whenever the ticker reports one due, with the position read from
 * the route at the distance driven at constant speed. FElapsed adds up all time passed for Course,
 * while a sentence uses the ticker's due time. FSentCount numbers sentences so that every n-th one
 * can carry a bad checksum.
 */
#include "TGpsSimulator.h"

#include "NmeaSentence.h"

#include <cmath>

namespace {

constexpr double kKnotKmh = 1.852;

// Magnitude as (d)ddmm.mmmm with a fixed count of degree digits.
QByteArray NmeaAngle(double degrees, int degreeDigits)
{
    // Rounds once to ten-thousandths of a minute before splitting, so minutes never show 60.0000;
    // 50.5 gives 30300000, which splits into 50 and 30.0000, giving "5030.0000".
    const long long tenThousandthsOfMinute = std::llround(std::fabs(degrees) * 60 * 10000);
    const long long wholeDegrees = tenThousandthsOfMinute / (60 * 10000);
    const double minutes = static_cast<double>(tenThousandthsOfMinute % (60 * 10000)) / 10000;
    return QByteArray::number(wholeDegrees).rightJustified(degreeDigits, '0')
        + QByteArray::number(minutes, 'f', 4).rightJustified(7, '0');
}

} // namespace

TGpsSimulator::TGpsSimulator(const TGpsSimOptions& options)
    : FOptions(options)
{
    // An invalid Start is replaced once here, so all sentences of one run count from the same
    // moment.
    if (!FOptions.Start.isValid())
        FOptions.Start = QDateTime::currentDateTimeUtc();
}

QByteArrayList TGpsSimulator::Advance(double seconds)
{
    FElapsed += seconds;
    const std::optional<double> due = FTicker.Advance(seconds);
    if (!due)
        return {};
    ++FSentCount;
    if (FOptions.Valid)
        FLastFix = FOptions.Route.PlaceAt(FOptions.SpeedKmh / 3.6 * *due);
    // With BadChecksumEvery 3, sentences 3, 6 and 9 are bad; the > 0 test makes 0 mean never and
    // avoids a modulo by zero.
    const bool bad = FOptions.BadChecksumEvery > 0 && FSentCount % FOptions.BadChecksumEvery == 0;
    return { SentenceAt(*due, bad) };
}

double TGpsSimulator::Course() const
{
    return FOptions.Route.PlaceAt(FOptions.SpeedKmh / 3.6 * FElapsed).Course;
}

QByteArray TGpsSimulator::SentenceAt(double seconds, bool badChecksum) const
{
    // Time moves from Start by the due seconds, rounded to milliseconds; only whole seconds and
    // the UTC date are printed.
    const QDateTime time = FOptions.Start.addMSecs(std::llround(seconds * 1000)).toUTC();
    const QByteArray timeText = time.toString(QStringLiteral("hhmmss")).toLatin1();
    const QByteArray dateText = time.toString(QStringLiteral("ddMMyy")).toLatin1();
    QByteArray body = "GPRMC," + timeText;
    if (FOptions.Valid) {
        const TSimRoute::TPlace place = FOptions.Route.PlaceAt(FOptions.SpeedKmh / 3.6 * seconds);
        // Speed goes out in knots, so 50 km/h / 1.852 gives 27.0; a negative latitude prints S and
        // a negative longitude W, after NmeaAngle.
        body += ",A," + NmeaAngle(place.Lat, 2) + (place.Lat < 0 ? ",S," : ",N,") + NmeaAngle(place.Lon, 3)
            + (place.Lon < 0 ? ",W," : ",E,") + QByteArray::number(FOptions.SpeedKmh / kKnotKmh, 'f', 1) + ','
            + QByteArray::number(place.Course, 'f', 1) + ',' + dateText + ",,";
    } else {
        // Without a fix the status is V and the position, speed and course fields are empty, but
        // the date is still sent.
        body += ",V,,,,,,," + dateText + ",,";
    }
    return NmeaSentence(body, badChecksum);
}
