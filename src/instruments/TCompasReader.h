#pragma once

#include "TComThread.h"

#include <cstdint>

// The compass worker: keeps the last $IIHDG heading in whole degrees.
class TCompasReader final : public TComThread
{
public:
    // No heading.
    static constexpr int32_t kNoAzimut = -1;

    TCompasReader();
    ~TCompasReader() override;

    int32_t Azimut() const;

    // The heading of a sentence: its first field rounded to whole degrees
    // (halves to even); kNoAzimut when the checksum does not match or the
    // field is not a number.
    static int32_t HeadingOf(const QString& sentence);

protected:
    void ProcessData() override;

private:
    void SetAzimut(int32_t azimut);

    // Written on the worker thread, read by anyone; under FMyCS.
    int32_t FAzimut = kNoAzimut;
};
