// The vendor paste "prefix;name" lines, as the vendor list imports them
// (the part before the database: what would be stored). The bytes up to the
// first NUL are the pasted text, the rest the name field.
#include "FuzzCheck.h"

#include "database/DbSchema.h"
#include "database/VendorImport.h"

namespace {

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Stored text must read back as it was written (no half of a surrogate pair).
bool IsWholeUtf16(const QString& text)
{
    return QString::fromUtf8(text.toUtf8()) == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const qsizetype nul = bytes.indexOf('\0');
    const QString text = QString::fromUtf8(nul < 0 ? bytes : bytes.left(nul));
    const QString nameField = nul < 0 ? QString() : QString::fromUtf8(bytes.mid(nul + 1));

    QStringList prefixes;
    for (const TVendorLine& vendor : ParseVendorLines(text, nameField)) {
        // The lookup compares prefixes trimmed and upper-case.
        FUZZ_CHECK(!vendor.Prefix.isEmpty());
        FUZZ_CHECK(vendor.Prefix == vendor.Prefix.trimmed());
        FUZZ_CHECK(vendor.Prefix == vendor.Prefix.toUpper());
        FUZZ_CHECK(vendor.Prefix.size() <= kVendorMacColumnSize);
        FUZZ_CHECK(!vendor.Prefix.contains(u';'));
        FUZZ_CHECK(!HasLineBreak(vendor.Prefix));
        FUZZ_CHECK(IsWholeUtf16(vendor.Prefix));
        FUZZ_CHECK(!vendor.Name.trimmed().isEmpty());
        FUZZ_CHECK(vendor.Name.size() <= kVendorNameColumnSize);
        FUZZ_CHECK(IsWholeUtf16(vendor.Name));
        prefixes << vendor.Prefix;
    }

    // Were all of them refused as stored already, the warning names each of
    // the first ten.
    const QString warning = RefusedVendorsText(prefixes);
    FUZZ_CHECK(warning.isEmpty() == prefixes.isEmpty());
    for (const QString& prefix : prefixes.mid(0, 10))
        FUZZ_CHECK(warning.contains(prefix));
    return 0;
}
