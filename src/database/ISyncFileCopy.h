#pragma once

#include <QString>

// Copies a database file between the working folder and the main folder,
// with the copy dialog in the program. The target appears under its name
// only when the whole file is written. False when the copy failed (the
// copier has told the user why).
class ISyncFileCopy
{
public:
    virtual ~ISyncFileCopy() = default;
    virtual bool CopyFileProgress(const QString& SourceFile, const QString& DestFile) = 0;
};
