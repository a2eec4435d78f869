// The INI reader on any bytes (UTF-8, else Windows-1250). What it keeps writes
// out as a text that reads back to the same store.
#include "FuzzCheck.h"

#include "core/Cp1250.h"
#include "settings/TIniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const TIniFile ini = TIniFile::FromText(DecodeUtf8OrCp1250(FuzzBytes(data, size)));
    const QString text = ini.Text();
    FUZZ_CHECK(TIniFile::FromText(text).Text() == text);

    ini.ReadInteger(QStringLiteral("parametry"), QStringLiteral("dbport"), 0);
    ini.ReadBool(QStringLiteral("parametry"), QStringLiteral("autostart"), false);
    TIniFile changed = ini;
    changed.WriteString(QStringLiteral("parametry"), QStringLiteral("nazev"), QStringLiteral("x=y;z"));
    FUZZ_CHECK(TIniFile::FromText(changed.Text()).ReadString(QStringLiteral("parametry"), QStringLiteral("nazev"),
                   QString()) == QStringLiteral("x=y;z"));
    return 0;
}
