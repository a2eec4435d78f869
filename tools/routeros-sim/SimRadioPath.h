#pragma once

#include "SimScenario.h"

#include <QString>
#include <optional>
#include <random>

// Where the car stands and where its antenna points (degrees clockwise from north).
struct SimAntenna
{
    double Lat = 0;
    double Lon = 0;
    double Azimuth = 0;
};

// The level at which the car hears a placed transmitter: path loss with
// distance (exponent 2.7), a directional antenna (about 60 degrees wide at
// -3 dB, 25 dB down behind) and 2 dB of Gaussian noise, drawn from a fixed seed.
class SimRadioPath
{
public:
    // Below this nothing is heard.
    static constexpr int kSensitivity = -100;

    // The antenna from instrument-sim's state file (a line of key=value
    // pairs: lat, lon, heading, rotator; the antenna points at heading +
    // rotator). Nothing while the file is missing or holds no fix or heading.
    static std::optional<SimAntenna> ReadAntenna(const QString& stateFile);
    static std::optional<SimAntenna> ParseAntenna(const QByteArray& line);

    // Without noise: the level the pattern and the path give.
    static double MeanLevel(const SimDevice& device, const SimAntenna& antenna);
    int Level(const SimDevice& device, const SimAntenna& antenna);

private:
    std::mt19937 FNoise { 19 };
};
