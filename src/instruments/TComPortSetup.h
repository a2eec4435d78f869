#pragma once

#include <QChar>
#include <QString>

// Stop-bit codes of the port setup and of TComThread::OpenComPort.
enum TStopBitsCode : int { sbOne = 0, sbOneAndHalf = 1, sbTwo = 2 };

// The port setup text the settings keep for each instrument: six fields, each
// followed by ";" ("/dev/ttyUSB0;4800;8;1;N - žádná;0;"): port, baud rate,
// data bits, stop bits ("1", "1,5" or "1.5", "2"), parity text whose first
// character is the letter N/O/E/M/S, flow control ("0" none, "1" RTS/CTS,
// "2" XON/XOFF). The trailing ";" may be missing.
struct TComPortSetup
{
    QString Port;
    int BaudRate = 0;
    int DataBits = 0;
    int StopBits = sbOne;
    QChar Parity;
    bool SoftFlow = false;
    bool HardFlow = false;
    // False when all six fields are empty: the instrument is not configured.
    bool Configured = false;
    // False when the baud rate or the data bits are not integers; such a
    // setup cannot be opened.
    bool NumbersValid = false;

    static TComPortSetup Parse(const QString& text);
};
