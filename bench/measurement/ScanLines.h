#pragma once

#include <QChar>
#include <QString>

// Prepared scan lines as the radio's screen gives them, for the live-table
// benchmarks: device n has its own MAC, SSID, radio name and frequency.
namespace ScanLines {

inline QString Mac(int n)
{
    return QStringLiteral("00:0C:%1:%2:%3:%4")
        .arg((n >> 24) & 0xFF, 2, 16, QChar('0'))
        .arg((n >> 16) & 0xFF, 2, 16, QChar('0'))
        .arg((n >> 8) & 0xFF, 2, 16, QChar('0'))
        .arg(n & 0xFF, 2, 16, QChar('0'))
        .toUpper();
}

inline QString Line(int device, int level)
{
    const QString attributes = device % 3 == 0 ? QStringLiteral("AB") : QStringLiteral("A");
    return QStringLiteral("[||]||1||%1||%2||net%3||radio%3||%4||%5||-100||30||")
        .arg(attributes, Mac(device))
        .arg(device)
        .arg(5180 + device % 20 * 20)
        .arg(level);
}

} // namespace ScanLines
