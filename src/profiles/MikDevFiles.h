#pragma once

#include "TMikDev.h"

#include <QString>
#include <QStringList>
#include <optional>

// Scanner profile files: "*.mik" in the folder "devices" of the program
// folder. Lines 1 to 8 hold name, IP, port, login, password, interface,
// country and the check flag ("1" on); later lines are kept as they are.

inline constexpr int kMikDevValueLines = 8;
inline constexpr int kMikDevMinimumLines = 11;
// After them, anywhere, named lines that readers of the eight values alone pass
// over and keep on a rewrite: "link=ssh" for a profile reached over SSH
// (missing or "link=telnet": Telnet) and "ssh-key=<file>".

// The profile folder with a trailing "/".
QString MikDevFolder();

// The profile held by a file's text; none when it has fewer than eight lines.
std::optional<TMikDev> MikDevFromText(const QString& fileName, const QString& text);

// The file text for a profile: the existing text's extra lines survive, the
// result has at least eleven lines, each ended by CR LF.
QString MikDevToText(const TMikDev& profile, const QString& existingText);

// Reads every profile file of the folder (created when missing), in name
// order. A file too short to form a profile is skipped and noted in the
// error log.
TMikDevList LoadMikDevFolder(const QString& folder);

// Writes one profile into its file in the folder (owner-only access); false
// when it could not be written.
bool SaveMikDevFile(const QString& folder, const TMikDev& profile);

// "device_N.mik" with the smallest N that names neither a file of the folder
// nor a profile of the list.
QString NewMikDevFileName(const QString& folder, const TMikDevList& profiles);

// Index of the first profile with that name, -1 when none.
qsizetype IndexOfMikDevName(const TMikDevList& profiles, const QString& name);
