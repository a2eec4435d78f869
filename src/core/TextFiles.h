#pragma once

#include <QByteArray>
#include <QString>

// Whole-file texts of the program's small files (scanner profiles, parser
// scripts): UTF-8, written with a byte-order mark.

// The file's text without the byte-order mark; empty when the file is missing
// or unreadable.
QString ReadUtf8TextFile(const QString& path);

enum class TFileAccess {
    // New files get the usual permissions, existing files keep theirs.
    Shared,
    // Readable and writable by the owner only (the file holds a password).
    OwnerOnly,
};

// Replaces the file atomically: a failed write leaves the old file intact.
// Returns whether the text was written.
bool WriteUtf8TextFile(const QString& path, const QString& text, TFileAccess access = TFileAccess::Shared);

// Replaces the file's content atomically; false when it could not be written.
bool WriteFileAtomically(const QString& path, const QByteArray& bytes, TFileAccess access);
