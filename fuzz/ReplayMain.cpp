// Replays a target's corpus without the fuzzer: every file of the folders (or
// every file) given runs once through the target's entry point.
#include "FuzzCheck.h"

#include <QDirIterator>
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cstdio>

// Each argument is a file, or a folder whose files, subfolders included, are all taken; the target
// runs once per file.
int main(int argc, char** argv)
{
    QStringList inputs;
    for (int i = 1; i < argc; ++i) {
        const QString path = QString::fromLocal8Bit(argv[i]);
        if (QFileInfo(path).isDir()) {
            QDirIterator it(path, QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                inputs.append(it.next());
        } else {
            inputs.append(path);
        }
    }
    // Sorting gives every replay the same input order, whatever order the folders list their files
    // in.
    std::sort(inputs.begin(), inputs.end());
    if (inputs.isEmpty()) {
        std::fprintf(stderr, "no inputs\n");
        return 1;
    }
    for (const QString& input : inputs) {
        QFile file(input);
        // One unreadable input ends the replay with status 1, before the remaining inputs run.
        if (!file.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(input));
            return 1;
        }
        const QByteArray bytes = file.readAll();
        // The name is printed before the run, so after a crash the last name printed is the input
        // that caused it.
        std::fprintf(stderr, "%s\n", qPrintable(input));
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.constData()), static_cast<size_t>(bytes.size()));
    }
    std::fprintf(stderr, "%lld inputs replayed\n", static_cast<long long>(inputs.size()));
    return 0;
}
