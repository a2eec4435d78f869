#pragma once

#include <QString>
#include <QStringList>
#include <limits>
#include <vector>

// One radio the simulated card hears. An access point shows in the scan
// display and as a network and a station of the snooper; a station only in
// the snooper's station view.
struct SimDevice
{
    bool AccessPoint = true;
    QString Mac;
    QString Ssid;
    QString RadioName;
    int Freq = 5180;
    QString Channel;      // scan display's CHANNEL text; empty: made from Freq
    QString Band;         // BAND column; empty: made from Freq
    QString Flags;        // letters besides A (which shows while it is heard)
    std::vector<int> Signal { -70 };  // dBm, one value per second, repeating
    int Noise = -105;
    int Snr = std::numeric_limits<int>::min();  // min: signal - noise
    QString Version = QStringLiteral("6.40.4");
    double From = 0;
    double To = std::numeric_limits<double>::infinity();
    // A transmitter at a place: its signal follows from the car's position
    // and the antenna's direction (SimRadioPath) instead of Signal.
    bool Placed = false;
    double Lat = 0;
    double Lon = 0;
    double Power = -5;  // dBm one metre in front of it

    bool HeardAt(double second) const { return second >= From && second < To; }
    int SignalAt(double second) const;
    int SnrAt(double second) const;
    QString ChannelText() const;
    QString BandText() const;
};

enum class SimFaultKind { Drop, Stall, Garbage, LongLine, Empty };

// Faults fire on the display clock, which starts with the first display of a
// connection and keeps running across restarts of the display.
struct SimFault
{
    SimFaultKind Kind = SimFaultKind::Drop;
    double At = 0;
    double Until = 0;     // Empty: end of the quiet span
    int Length = 100000;  // LongLine: characters of the line
};

enum class SimLayout { Channel, Band };

struct SimScenario
{
    QString Identity = QStringLiteral("MikroTik");
    QString Login = QStringLiteral("admin");
    QString Password;
    QString Interface = QStringLiteral("wlan1");
    QStringList Bands { "2ghz-b", "2ghz-b/g", "2ghz-b/g/n", "5ghz-a", "5ghz-a/n", "5ghz-a/n/ac" };
    std::vector<std::pair<int, int>> Frequencies { { 2312, 2732 }, { 4920, 6100 } };
    SimLayout Layout = SimLayout::Channel;
    int RefreshMs = 1000;
    int LoginAttempts = 3;
    bool EchoPassword = false;
    // instrument-sim's state file (--state-file): where the car is and where
    // the antenna points, for the placed devices.
    QString Instruments;
    std::vector<SimDevice> Devices;
    std::vector<SimFault> Faults;

    // Throws std::runtime_error naming the line of the first error.
    static SimScenario Parse(const QString& text);
    static SimScenario LoadFile(const QString& path);
};
