// Coordinate texts: typed into fields, read from files and imports. Every
// number read is finite (the failures are finite sentinels), a lettered
// coordinate written out reads back, and an import line's MAC is a MAC.
#include "FuzzCheck.h"

#include "core/Coordinates.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzBytes(data, size));

    const double decimal = ParseDecimalText(text);
    FUZZ_CHECK(std::isfinite(decimal));

    const double lettered = ParseLetteredCoordinate(text);
    FUZZ_CHECK(std::isfinite(lettered));
    if (lettered != kNoCoordinate && std::fabs(lettered) <= 1000) {
        const double reread = ParseLetteredCoordinate(LongitudeToText(lettered));
        FUZZ_CHECK(std::fabs(reread - lettered) < 1e-7);
    }

    FUZZ_CHECK(std::isfinite(PackedDmsToDegrees(text, QStringLiteral("N"))));
    HemisphereOfText(text);
    DegreesToDmsText(decimal);
    NormalizeCoordinateInput(text, QStringLiteral("N"), false);
    NormalizeCoordinateInput(text, QStringLiteral("E"), true);
    IsValidLongitudeText(text);
    IsValidLatitudeText(text);

    for (const QString& delimiter : { QStringLiteral(";"), QStringLiteral("\t"), QStringLiteral(" ") }) {
        const TMacAndPosition parsed = ParseMacAndPosition(text, delimiter);
        if (parsed.Ok)
            FUZZ_CHECK(IsValidMacText(parsed.Mac));
    }
    return 0;
}
