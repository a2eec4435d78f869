// The main folder's "db-info.ini" as the synchronisation reads it: the main
// copy's name it accepts always stays inside the main folder, and what is
// written back reads back the same.
#include "FuzzCheck.h"

#include "database/DbInfoFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("db-info.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(FuzzBytes(data, size));
    }
    const TDbInfo info = ReadDbInfoFile(path);
    if (IsBareFileName(info.Db_FileName)) {
        const QString main = QDir(folder.path()).absolutePath();
        const QFileInfo joined(main + u'/' + info.Db_FileName);
        FUZZ_CHECK(QDir::cleanPath(joined.absoluteFilePath()) == main + u'/' + info.Db_FileName);
        FUZZ_CHECK(QFileInfo(QDir::cleanPath(joined.absoluteFilePath())).absolutePath() == main);
    }
    FUZZ_CHECK(WriteDbInfoFile(path, info));
    const TDbInfo again = ReadDbInfoFile(path);
    FUZZ_CHECK(again.Db_Import_Verze == info.Db_Import_Verze);
    FUZZ_CHECK(again.In_Upgrade == info.In_Upgrade);
    // A name with a line break cannot be written back as it was read.
    if (!info.Db_FileName.contains(u'\n') && !info.Db_FileName.contains(u'\r'))
        FUZZ_CHECK(again.Db_FileName == info.Db_FileName.trimmed() || again.Db_FileName == info.Db_FileName);
    return 0;
}
