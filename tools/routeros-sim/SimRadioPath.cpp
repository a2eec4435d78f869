/*
 * Models the signal level that a simulated device shows at a directional antenna. ReadAntenna
 * takes the first line of a state file, and ParseAntenna reads its lat, lon, heading and rotator
 * pairs into a position and an azimuth. MeanLevel subtracts log-distance path loss from the
 * device's power and adds the antenna's pattern gain toward the device. Level adds Gaussian noise
 * from the member FNoise generator and rounds the result.
 */
#include "SimRadioPath.h"

#include <QFile>
#include <QList>
#include <cmath>
#include <numbers>

namespace {

// The level drops by 27 dB for each tenfold increase in distance, e.g. 100 m costs 54 dB and 1000
// m costs 81 dB.
constexpr double kPathLossExponent = 2.7;
// Mean earth radius times pi/180, about 111195 m per degree of latitude.
constexpr double kMetresPerDegree = 6371008.8 * std::numbers::pi / 180;
// ((1 + cos a) / 2)^5 in amplitude: -3 dB at about 30 degrees off the axis.
constexpr double kPatternPower = 5;
// Pattern floor: directions behind the antenna lose at most 25 dB.
constexpr double kBackLobeDb = -25;
// Standard deviation, in dB, of the noise that Level adds.
constexpr double kNoiseDb = 2;

} // namespace

std::optional<SimAntenna> SimRadioPath::ReadAntenna(const QString& stateFile)
{
    QFile file(stateFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Only a bounded first line of the file is read.
    return ParseAntenna(file.readLine(1024));
}

std::optional<SimAntenna> SimRadioPath::ParseAntenna(const QByteArray& line)
{
    std::optional<double> lat;
    std::optional<double> lon;
    std::optional<double> heading;
    double rotator = 0;
    for (const QByteArray& pair : line.trimmed().split(' ')) {
        const qsizetype equals = pair.indexOf('=');
        if (equals <= 0)
            continue;
        bool ok = false;
        const double value = pair.mid(equals + 1).toDouble(&ok);
        if (!ok || !std::isfinite(value))
            continue;
        const QByteArray key = pair.left(equals);
        // Pairs with bad or out-of-range numbers are skipped, so a missing lat, lon or heading
        // leaves no antenna; rotator defaults to 0.
        if (key == "lat" && std::abs(value) <= 90)
            lat = value;
        else if (key == "lon" && std::abs(value) <= 180)
            lon = value;
        else if (key == "heading")
            heading = value;
        else if (key == "rotator")
            rotator = value;
    }
    if (!lat || !lon || !heading)
        return std::nullopt;
    // E.g. heading 350 with rotator 30 gives 20; heading 10 with rotator -30 gives -20, which is
    // moved to 340.
    double azimuth = std::fmod(*heading + rotator, 360.0);
    if (azimuth < 0)
        azimuth += 360;
    return SimAntenna { *lat, *lon, azimuth };
}

double SimRadioPath::MeanLevel(const SimDevice& device, const SimAntenna& antenna)
{
    const double north = (device.Lat - antenna.Lat) * kMetresPerDegree;
    // remainder wraps the longitude difference into -180..180, so points on either side of the
    // antimeridian stay close; cos of the latitude shrinks the length of a degree of longitude.
    const double east = std::remainder(device.Lon - antenna.Lon, 360.0) * kMetresPerDegree
        * std::cos(antenna.Lat * std::numbers::pi / 180);
    // The distance is held at no less than 1 m, so the log10 term never turns negative.
    const double distance = std::max(1.0, std::hypot(north, east));
    const double bearing = std::atan2(east, north);
    // atan2(east, north) is the bearing clockwise from north, and subtracting the azimuth gives
    // the angle off the beam.
    const double off = bearing - antenna.Azimuth * std::numbers::pi / 180;
    const double amplitude = std::pow((1 + std::cos(off)) / 2, kPatternPower);
    // E.g. 90 degrees off the axis gives ((1 + 0) / 2)^5 = 1/32, about -30 dB, which is held at
    // -25 dB; on the axis the gain is 0 dB, and the 1e-6 floor keeps log10 away from 0 straight
    // behind.
    const double pattern = std::max(kBackLobeDb, 20 * std::log10(std::max(amplitude, 1e-6)));
    return device.Power - 10 * kPathLossExponent * std::log10(distance) + pattern;
}

int SimRadioPath::Level(const SimDevice& device, const SimAntenna& antenna)
{
    std::normal_distribution<double> noise(0, kNoiseDb);
    // Each call draws new noise, so repeated reads of the same device vary around MeanLevel.
    return static_cast<int>(std::lround(MeanLevel(device, antenna) + noise(FNoise)));
}
