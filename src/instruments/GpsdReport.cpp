/*
 * Turns one gpsd JSON line into a TGpsdReport. The line must be an object with a string class, and
 * only VERSION and TPV are told apart from the rest. A TPV report goes through FixOf, which builds
 * a fix only from a 2D or 3D mode and an in-range latitude and longitude; NumberOf rejects
 * missing, non-numeric, infinite or out-of-range fields.
 */
#include "GpsdReport.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <cmath>
#include <optional>

namespace {

constexpr int kModeTwoD = 2;
// One m/s is 3600 m per hour and a knot is 1852 m per hour, so 10 m/s gives 10 × 3600 / 1852 ≈
// 19.44 knots.
constexpr double kKnotsPerMetrePerSecond = 3600.0 / 1852.0;

std::optional<double> NumberOf(const QJsonObject& report, QLatin1StringView key, double limit)
{
    const QJsonValue value = report.value(key);
    // A missing key gives an undefined value, so absence and a wrong type both end here.
    if (!value.isDouble())
        return std::nullopt;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::fabs(number) > limit)
        return std::nullopt;
    return number;
}

TGPRMCData FixOf(const QJsonObject& report)
{
    // A missing mode reads as 0, so it counts like mode 0 or 1: no fix, and all fields stay at
    // their defaults.
    if (report.value(QLatin1StringView("mode")).toInt() < kModeTwoD)
        return TGPRMCData {};
    const std::optional<double> latitude = NumberOf(report, QLatin1StringView("lat"), 90);
    const std::optional<double> longitude = NumberOf(report, QLatin1StringView("lon"), 180);
    if (!latitude || !longitude)
        return TGPRMCData {};

    TGPRMCData fix;
    fix.Valid = true;
    fix.LatCoord = std::fabs(*latitude);
    // The sign becomes the hemisphere letter, as in $GPRMC: -49.5 gives 49.5 with S.
    fix.LatChar = QLatin1Char(*latitude < 0 ? 'S' : 'N');
    fix.LongCoord = std::fabs(*longitude);
    fix.LongChar = QLatin1Char(*longitude < 0 ? 'W' : 'E');
    const QDateTime time
        = QDateTime::fromString(report.value(QLatin1StringView("time")).toString(), Qt::ISODateWithMs)
              .toUTC();
    if (time.isValid()) {
        fix.Date = time.date();
        fix.Time = QTime(time.time().hour(), time.time().minute(), time.time().second());
    }
    const std::optional<double> speed = NumberOf(report, QLatin1StringView("speed"), 1e6);
    const std::optional<double> track = NumberOf(report, QLatin1StringView("track"), 360);
    if (speed && track && *speed >= 0) {
        fix.HasMotion = true;
        fix.SpeedKnots = *speed * kKnotsPerMetrePerSecond;
        fix.CourseDegrees = *track;
    }
    return fix;
}

} // namespace

TGpsdReport ReadGpsdReport(const QByteArray& line)
{
    const QJsonDocument document = QJsonDocument::fromJson(line);
    const QJsonValue kind = document.object().value(QLatin1StringView("class"));
    if (!document.isObject() || !kind.isString())
        return {};
    const QString name = kind.toString();
    if (name == QLatin1StringView("VERSION"))
        return { TGpsdReport::TKind::Version, {} };
    if (name == QLatin1StringView("TPV"))
        return { TGpsdReport::TKind::Position, FixOf(document.object()) };
    return { TGpsdReport::TKind::Other, {} };
}
