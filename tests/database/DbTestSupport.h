#pragma once

#include "database/fb/FbAttachment.h"

#include <QTemporaryDir>

// A folder for test databases of the embedded engine, removed afterwards.
class TempDatabaseFolder
{
public:
    QString Path(const QString& fileName) const { return FDir.filePath(fileName); }
    // Parameters for a database file in this folder.
    TFbConnectParams Params(const QString& fileName) const;

private:
    QTemporaryDir FDir;
};
