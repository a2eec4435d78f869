#pragma once

#include "TComThread.h"
#include "core/DeviceRecords.h"

// The GPS worker: turns $GPRMC sentences into the position fix. Timeouts and
// other sentences keep the last fix; a port error clears it and closes the port.
class TGPSReader final : public TComThread
{
public:
    TGPSReader();
    ~TGPSReader() override;

    // The last fix; all zero when there is none.
    TGPRMCData GPSData() const;

    // The checksum rule: XOR of the characters after the first "$" up to the
    // last three ("*hh"), written as two upper-case hex digits, equals the
    // last two characters.
    static bool ChecksumMatches(const QString& sentence);
    // The fix of a sentence whose checksum matched; the century of the date
    // is taken from currentYear. All zero for "V" or unreadable positions.
    static TGPRMCData ParseSentence(const QString& sentence, int currentYear);

protected:
    void ProcessData() override;

private:
    void SetGPSData(const TGPRMCData& data);

    // Written on the worker thread, read by anyone; under FMyCS.
    TGPRMCData FGPSData;
};
