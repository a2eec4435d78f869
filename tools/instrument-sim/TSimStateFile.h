#pragma once

#include <QString>
#include <optional>

// What the instruments last reported, for the radio simulator: the car's
// position (the last fix), the compass heading and the rotator position.
// The antenna points at heading + rotator position.
struct TSimInstrumentState
{
    std::optional<double> Lat;
    std::optional<double> Lon;
    std::optional<double> Heading;
    double Rotator = 0;

    // One line of blank-separated key=value pairs: lat, lon, heading (each
    // left out while unknown) and rotator.
    QByteArray ToLine() const;
    bool operator==(const TSimInstrumentState&) const = default;
};

// Publishes the state to a file that another process reads: each change is
// written whole to a temporary file that then replaces the old one, so a
// reader never sees half a line.
class TSimStateFile
{
public:
    explicit TSimStateFile(QString path);
    ~TSimStateFile();

    void Publish(const TSimInstrumentState& state);

private:
    QString FPath;
    std::optional<TSimInstrumentState> FLast;
};
