// oui-vendors OUI_TXT VENDOR_DAT: writes the program's vendor list from the
// IEEE registry text (Debian's ieee-data installs it as
// /usr/share/ieee-data/oui.txt).
#include "OuiVendors.h"

#include <QFile>
#include <QSaveFile>
#include <cstdio>

// Exit code 2 means a wrong argument count; 1 means a read failure, an input with no assignments
// or a write failure.
int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: oui-vendors OUI_TXT VENDOR_DAT\n");
        return 2;
    }
    QFile input(QString::fromLocal8Bit(argv[1]));
    if (!input.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "oui-vendors: %s: %s\n", argv[1], qPrintable(input.errorString()));
        return 1;
    }
    const QByteArray lines = OuiToVendorLines(input.readAll()).toUtf8();
    // An empty result stops the program here, before any output file is opened.
    if (lines.isEmpty()) {
        std::fprintf(stderr, "oui-vendors: %s holds no assignments\n", argv[1]);
        return 1;
    }
    // QSaveFile replaces the output only on commit, after the whole write has succeeded.
    QSaveFile output(QString::fromLocal8Bit(argv[2]));
    if (!output.open(QIODevice::WriteOnly) || output.write(lines) != lines.size() || !output.commit()) {
        std::fprintf(stderr, "oui-vendors: %s: %s\n", argv[2], qPrintable(output.errorString()));
        return 1;
    }
    return 0;
}
