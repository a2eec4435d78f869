#pragma once

#include <QString>

// Deletes every file and subfolder in the folder (symbolic links are removed,
// never followed); with removeFolder the folder itself goes too. An empty
// path does nothing. True when everything was removed.
bool ClearFolder(const QString& folder, bool removeFolder);

// Full paths of the files in the folder matching the mask ("*.mik", case
// insensitive), joined by CR LF. Folders and names beginning with "." are
// not listed. With recurse, each subfolder's files follow (subfolders by name,
// hidden ones and links skipped).
QString FindFilesText(const QString& folder, bool recurse, const QString& mask);
