// One line of gpsd's JSON stream, and the same bytes as a gpsd setting. A
// fix holds a position in range with its hemisphere letters; a setup that
// is valid reads back the same from its own text.
#include "FuzzCheck.h"

#include "instruments/GpsdReport.h"
#include "instruments/TGpsdSetup.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);

    const TGpsdReport report = ReadGpsdReport(bytes);
    const TGPRMCData& fix = report.Fix;
    if (report.Kind != TGpsdReport::TKind::Position)
        FUZZ_CHECK(!fix.Valid);
    if (fix.Valid) {
        FUZZ_CHECK(std::isfinite(fix.LatCoord) && fix.LatCoord >= 0 && fix.LatCoord <= 90);
        FUZZ_CHECK(std::isfinite(fix.LongCoord) && fix.LongCoord >= 0 && fix.LongCoord <= 180);
        FUZZ_CHECK(fix.LatChar == QLatin1Char('N') || fix.LatChar == QLatin1Char('S'));
        FUZZ_CHECK(fix.LongChar == QLatin1Char('E') || fix.LongChar == QLatin1Char('W'));
        FUZZ_CHECK(!fix.HasMotion || (std::isfinite(fix.SpeedKnots) && fix.SpeedKnots >= 0));
    } else {
        FUZZ_CHECK(fix.LatCoord == 0 && fix.LongCoord == 0 && !fix.HasMotion);
    }

    const TGpsdSetup setup = TGpsdSetup::Parse(QString::fromUtf8(bytes));
    if (setup.Valid()) {
        const TGpsdSetup again = TGpsdSetup::Parse(setup.Text());
        FUZZ_CHECK(again.Host == setup.Host && again.Port == setup.Port);
    }
    return 0;
}
