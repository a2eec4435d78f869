// The parser-script compiler and interpreter: the input is a script, a NUL
// byte, and the screen it parses. A run ends within its step budget (the
// fuzzer's time limit catches a hang), and a failed compile or run always says
// why.
#include "FuzzCheck.h"

#include "scanner/script/TDataParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    const qsizetype split = bytes.indexOf('\0');
    const QString script = QString::fromUtf8(split < 0 ? bytes : bytes.left(split));
    QString screen = split < 0 ? QString() : QString::fromUtf8(bytes.mid(split + 1));

    TDataParser parser;
    parser.SetStepBudget(20'000);
    parser.SetScript(script);
    if (!parser.ParseMikrotikData(screen, QString()))
        FUZZ_CHECK(!parser.LastError().isEmpty());
    return 0;
}
