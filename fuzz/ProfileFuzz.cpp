// Scanner profile files: a profile read from a file's text writes out as a
// text that reads back to the same profile.
#include "FuzzCheck.h"

#include "profiles/MikDevFiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(FuzzBytes(data, size));
    const std::optional<TMikDev> profile = MikDevFromText(QStringLiteral("device_0.mik"), text);
    if (!profile)
        return 0;
    const QString written = MikDevToText(*profile, text);
    const std::optional<TMikDev> reread = MikDevFromText(QStringLiteral("device_0.mik"), written);
    FUZZ_CHECK(reread.has_value());
    FUZZ_CHECK(*reread == *profile);
    return 0;
}
