#pragma once

#include "database/ISyncFileCopy.h"

// The synchronisation's file copies with their progress on stderr.
class TConsoleFileCopy final : public ISyncFileCopy
{
public:
    bool CopyFileProgress(const QString& SourceFile, const QString& DestFile) override;
};
