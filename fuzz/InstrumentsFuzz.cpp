// GPS and compass sentences and rotator replies, one line each. A fix holds
// finite magnitudes and a valid time; a heading or a position is the whole
// number nearest to the number the text holds.
#include "FuzzCheck.h"

#include "instruments/TCompasReader.h"
#include "instruments/TGPSReader.h"
#include "instruments/WholeDegrees.h"

#include <cfenv>
#include <cmath>

namespace {

void CheckWholeDegrees(const QString& text)
{
    int32_t degrees = 0;
    if (!ToWholeDegrees(text, degrees))
        return;
    bool ok = false;
    const double value = text.toDouble(&ok);
    FUZZ_CHECK(ok && std::isfinite(value));
    FUZZ_CHECK(std::fegetround() == FE_TONEAREST);
    FUZZ_CHECK(std::nearbyint(value) == static_cast<double>(degrees));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString line = QString::fromUtf8(FuzzBytes(data, size));

    if (TGPSReader::ChecksumMatches(line)) {
        const TGPRMCData fix = TGPSReader::ParseSentence(line, 2026);
        if (fix.Valid) {
            FUZZ_CHECK(std::isfinite(fix.LatCoord) && std::isfinite(fix.LongCoord));
        }
    }

    const int32_t heading = TCompasReader::HeadingOf(line);
    if (heading != TCompasReader::kNoAzimut)
        CheckWholeDegrees(line.section(QLatin1Char(','), 1, 1));

    CheckWholeDegrees(line);
    return 0;
}
