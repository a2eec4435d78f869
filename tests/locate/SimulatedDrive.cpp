#include "SimulatedDrive.h"

#include "locate/LocalFrame.h"

#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double kTruthLat = 50.0823;
constexpr double kTruthLon = 14.4213;
constexpr double kDegree = std::numbers::pi / 180;

// Uniform and Gaussian numbers from the raw engine only (the library's
// distributions may differ between library versions).
class TSeededNumbers
{
public:
    explicit TSeededNumbers(uint32_t seed)
        : FEngine(seed)
    {
    }
    double Uniform() { return (static_cast<double>(FEngine()) + 0.5) / 4294967296.0; }
    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
    double Gaussian(double sigma)
    {
        return sigma * std::sqrt(-2 * std::log(Uniform())) * std::cos(2 * std::numbers::pi * Uniform());
    }

private:
    std::mt19937 FEngine;
};

} // namespace

TSimulatedDrive SimulateDrive(uint32_t seed, const TDriveOptions& options)
{
    TSeededNumbers random(seed);
    const TLocalFrame frame(kTruthLat, kTruthLon);
    TSimulatedDrive drive;
    drive.TruthLat = kTruthLat;
    drive.TruthLon = kTruthLon;

    // Start 300 to 700 m from the transmitter, heading roughly past it; or
    // on a straight road towards it, a drive's length and the gap before it.
    const bool ahead = options.AheadOfEndMetres > 0;
    const double start = random.Uniform(0, 2 * std::numbers::pi);
    const double radius = ahead ? options.LengthMetres + options.AheadOfEndMetres : random.Uniform(300, 700);
    TPlanePoint car { radius * std::sin(start), radius * std::cos(start) };
    double heading = ahead ? start + std::numbers::pi
                           : start + (random.Uniform() < 0.5 ? -1 : 1) * std::numbers::pi / 2
            + random.Uniform(-30, 30) * kDegree;
    const int steps = static_cast<int>(options.LengthMetres / options.StepMetres);
    const double turnSigma = ahead ? 0 : 4 * kDegree * std::sqrt(options.StepMetres / 10);
    for (int step = 0; step < steps; ++step) {
        car.X += options.StepMetres * std::sin(heading);
        car.Y += options.StepMetres * std::cos(heading);
        heading += random.Gaussian(turnSigma);

        const double distance = std::max(1.0, std::hypot(car.X, car.Y));
        double bearing = std::atan2(-car.X, -car.Y) / kDegree + random.Gaussian(options.BearingSigma);
        if (random.Uniform() < options.ReflectedShare)
            bearing = random.Uniform(0, 360);
        // Drawn only when asked for, so the plain drives stay as they were.
        if (options.LaggingShare > 0 && random.Uniform() < options.LaggingShare)
            bearing -= options.TurnDegreesPerSecond * random.Uniform(0, options.MaxLagSeconds);
        int azimut = static_cast<int>(std::lround(bearing)) % 360;
        if (azimut < 0)
            azimut += 360;
        TPlanePoint stamped = car;
        if (options.StalePositionShare > 0 && random.Uniform() < options.StalePositionShare) {
            // Where the car was: straight back along today's heading is near enough.
            const double back = options.SpeedMetresPerSecond * random.Uniform(0, options.MaxStaleSeconds);
            stamped.X -= back * std::sin(heading);
            stamped.Y -= back * std::cos(heading);
        }
        TBearingObservation observation;
        frame.ToDegrees(stamped, observation.Lat, observation.Lon);
        observation.Azimut = azimut;
        observation.Level
            = static_cast<int>(std::lround(-20 - 25 * std::log10(distance) + random.Gaussian(3)));
        drive.Observations.push_back(observation);
    }
    return drive;
}
