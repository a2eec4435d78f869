// Favourite point (.poi) and drawing (.drw) files as the map reads them. A
// file that reads writes out values that read back the same and write out
// the same bytes again.
#include "FuzzCheck.h"

#include "map/MapObjectFile.h"
#include "map/TMapDraw.h"
#include "map/TPoi.h"

namespace {

template <typename TObject>
void CheckRoundTrip(const TObjectFileLines& file)
{
    TObject first;
    if (!first.ReadLines(file.Lines))
        return;
    const QByteArray written = ObjectFileBytes(first.Lines());
    TObject second;
    FUZZ_CHECK(second.ReadLines(ObjectFileLinesOf(written).Lines));
    FUZZ_CHECK(second.Lines() == first.Lines());
    FUZZ_CHECK(ObjectFileBytes(second.Lines()) == written);
    FUZZ_CHECK(second.IsValid() == first.IsValid());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TObjectFileLines file = ObjectFileLinesOf(FuzzBytes(data, size));
    CheckRoundTrip<TPoi>(file);
    CheckRoundTrip<TMapDraw>(file);
    return 0;
}
