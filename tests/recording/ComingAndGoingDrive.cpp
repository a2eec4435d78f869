/*
 * Generates a fixed test drive: for each cycle, which of the devices are heard, the scan screen
 * lines they give, and that cycle's GPS fix and compass reading. Every value depends only on the
 * cycle and device numbers, so runs repeat exactly. RunUntilKilledAt runs the driver in a child
 * process to check a crash at a named point.
 */
#include "ComingAndGoingDrive.h"

#include <QDate>
#include <QProcess>
#include <QTime>

namespace {

// Length, in cycles, of each hearing.
constexpr int kStretch = 20;

int FirstHeard(int device)
{
    // Device d is first heard from cycle 10 + 5d, so device 3 is heard from cycle 25 to cycle 44.
    return 10 + device * 5;
}

} // namespace

QString TComingAndGoingDrive::Mac(int device)
{
    // Two upper-case hex digits, so device 25 ends the MAC in 19.
    return QStringLiteral("00:0C:42:00:00:%1").arg(device, 2, 16, QLatin1Char('0')).toUpper();
}

bool TComingAndGoingDrive::Heard(int device, int cycle)
{
    // The last two devices are checked before the shared rules: the last one on every fourth
    // cycle, the other on every cycle.
    if (device == kDevices - 1)
        return cycle % 4 == 0;
    if (device == kDevices - 2)
        return true;
    const int first = FirstHeard(device);
    if (cycle >= first && cycle < first + kStretch)
        return true;
    // The remainder after dividing by 3 picks the second hearing. Remainder 1 is heard again from
    // 500 + 10d for 20 cycles (device 1: cycles 510 to 529), remainder 2 from cycle 900 + d to the
    // end, and remainder 0 never again.
    switch (device % 3) {
    case 1: {
        const int again = 500 + device * 10;
        return cycle >= again && cycle < again + kStretch;
    }
    case 2:
        return cycle >= 900 + device;
    default:
        return false;
    }
}

TScanCycle TComingAndGoingDrive::Screen(int cycle)
{
    TScanCycle screen;
    for (int device = 0; device < kDevices; ++device) {
        if (!Heard(device, cycle))
            continue;
        // The level stays between -85 and -75 and changes each cycle. Cycle 1, device 0 gives 7 %
        // 11 = 7, so -78.
        const int level = -85 + (cycle * 7 + device) % 11;
        screen.Lines << QStringLiteral("[||]||1||A||%1||net%2||radio%2||%3||%4||-100||30||")
                            .arg(Mac(device))
                            .arg(device)
                            .arg(5180 + 20 * (device % 4))
                            .arg(level);
    }
    return screen;
}

TInstrumentSnapshot TComingAndGoingDrive::Instruments(int cycle)
{
    TInstrumentSnapshot instruments;
    // Longitude grows by 0.0002 degrees and the clock by one second each cycle. The compass turns
    // 3 degrees each cycle, wrapping at 360.
    instruments.Gps = TGPRMCData { 14.4 + cycle * 0.0002, 50.08, 'E', 'N', QDate(2026, 12, 14),
        QTime(12, 0).addSecs(cycle), true };
    instruments.CompasAzimut = (cycle * 3) % 360;
    return instruments;
}

bool TComingAndGoingDrive::RunUntilKilledAt(const QString& driver, const char* point)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The crash point reaches the child only through its environment.
    environment.insert(QStringLiteral("SKARVO_CRASH_AT"), QString::fromLatin1(point));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(driver, {});
    // True only if the child finished within 120 seconds and crashed. A normal exit or a timeout
    // gives false.
    return process.waitForFinished(120'000) && process.exitStatus() == QProcess::CrashExit;
}
