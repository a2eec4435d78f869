/*
 * Builds scan screens for a synthetic drive from a cycle count and a device count. Each device
 * gets a start cycle spread evenly over the first five sixths, an end cycle, and a level that
 * peaks midway between the two. Screen moves a cursor through the devices in range, so successive
 * screens take them in turn. It must be called with rising cycles, because arrivals and expiries
 * are used up once.
 */
#include "DriveScript.h"

#include "ScanLines.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdlib>

TDriveScript::TDriveScript(int cycles, int devices)
    : FCycles(cycles)
    , FDevices(devices)
    , FNewUntil(std::max(1, cycles * 5 / 6))
{
}

int TDriveScript::StartOf(int device) const
{
    // The 64-bit product keeps device × FNewUntil from overflowing; with 24,000 and 100,000
    // devices, device 50,000 starts at cycle 12,000.
    return static_cast<int>(static_cast<int64_t>(device) * FNewUntil / FDevices);
}

int TDriveScript::EndOf(int device) const
{
    if (device % 50 == 0)
        return FCycles;
    // The span is 60 + (0…540) cycles, so 60 to 600.
    return StartOf(device) + 60 + device * 7919 % 541;
}

int TDriveScript::LevelOf(int device, int cycle) const
{
    const int peak = -85 + device * 31 % 40;
    const int nearest = (StartOf(device) + std::min(EndOf(device), FCycles)) / 2;
    // The level drops 1 dBm per 20 cycles away from the midpoint, at most 40 below the peak.
    return peak - std::min(40, std::abs(cycle - nearest) / 20);
}

int TDriveScript::LastNewCycle() const
{
    return StartOf(FDevices - 1);
}

TScanCycle TDriveScript::Screen(int cycle)
{
    QStringList lines;
    std::vector<int> arrived;
    while (FNextNew < FDevices && StartOf(FNextNew) <= cycle)
        arrived.push_back(FNextNew++);
    for (const int device : arrived)
        lines.append(ScanLines::Line(device, LevelOf(device, cycle)));

    std::erase_if(FInRange, [&](int device) { return EndOf(device) <= cycle; });
    // This is the room left after the new devices' lines, clamped at zero.
    const size_t known = std::min(FInRange.size(), static_cast<size_t>(std::max<qsizetype>(0, kScreenLines - lines.size())));
    for (size_t i = 0; i < known; ++i) {
        const int device = FInRange[(FCursor + i) % FInRange.size()];
        lines.append(ScanLines::Line(device, LevelOf(device, cycle)));
    }
    if (!FInRange.empty())
        FCursor = (FCursor + known) % FInRange.size();
    // Arrivals join the rotation only after it has run, so they are heard again from the next
    // screen.
    FInRange.insert(FInRange.end(), arrived.begin(), arrived.end());
    FLines += lines.size();
    return TScanCycle { lines };
}

TInstrumentSnapshot TDriveScript::Instruments(int cycle) const
{
    TInstrumentSnapshot snapshot;
    snapshot.Gps.Valid = true;
    snapshot.Gps.LatCoord = 50.0 + cycle * 1e-4;
    snapshot.Gps.LongCoord = 14.4 + 0.05 * std::sin(cycle / 500.0);
    snapshot.Gps.LatChar = 'N';
    snapshot.Gps.LongChar = 'E';
    snapshot.CompasAzimut = cycle * 3 % 360;
    return snapshot;
}
