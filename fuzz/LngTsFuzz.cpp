// A Qt Linguist .ts file from a translator, as the build and lng-ts read it.
// Whatever is read goes back out as a .ts that reads the same.
#include "FuzzCheck.h"
#include "LngTs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    TLngTs language;
    try {
        language = ReadLngTs(FuzzBytes(data, size));
    } catch (const TLngTsError&) {
        return 0;
    }
    for (const TLngData& row : language.Rows) {
        FUZZ_CHECK(!row.Value_Original.isEmpty());
        FUZZ_CHECK(row.IsConstant == (row.FormFrame_Name.isEmpty() ? 1 : 0));
    }
    QByteArray written;
    try {
        written = WriteLngTs(language);
    } catch (const TLngTsError&) {
        // A text row's name with a space: no address in a .ts.
        return 0;
    }
    const TLngTs again = ReadLngTs(written);
    FUZZ_CHECK(again.LngName == language.LngName);
    FUZZ_CHECK(again.Rows.size() == language.Rows.size());
    for (qsizetype i = 0; i < again.Rows.size(); ++i)
        FUZZ_CHECK(again.Rows[i] == language.Rows[i]);
    return 0;
}
