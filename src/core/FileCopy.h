#pragma once

#include <QString>
#include <functional>

enum class TCopyResult { Copied, Cancelled, Failed };

// Called after each block with the bytes copied so far and the file's size;
// false cancels the copy.
using TCopyProgress = std::function<bool(qint64 copied, qint64 total)>;

// Copies source to target through "target.part", renamed to target (which it
// replaces) only when the whole file is written, so a cancelled or broken
// copy never leaves a half file under the target's name. The ".part" file is
// removed on every failure. error, when given, gets the reason of a failure.
TCopyResult CopyFileWithProgress(const QString& source, const QString& target,
    const TCopyProgress& progress = {}, QString* error = nullptr);
