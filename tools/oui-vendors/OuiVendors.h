#pragma once

#include <QByteArray>
#include <QString>

// The vendor lines of the program's "vendor.dat" ("00:0C:42;Name", one a
// line, CR LF) from the IEEE registry text "oui.txt": every assignment line
// "00-0C-42   (hex)\t\tName" gives one line; everything else is skipped.
// Names lose the ";" that would end the prefix field, and "//" that would
// start a comment. Prefixes repeated in the registry are written once.
QString OuiToVendorLines(const QByteArray& ouiText);
