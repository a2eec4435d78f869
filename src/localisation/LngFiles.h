#pragma once

#include "TLngData.h"
#include "TLngFile.h"

#include <QString>

struct TFbConnectParams;

// Language files: Firebird databases with the tables INFO (name and icon of
// the language) and DATA (the rows). Every function throws std::exception
// on a file that cannot be opened or read.

// The name and icon of the first INFO row; LngPath is the path given.
TLngFile ReadLngInfo(const TFbConnectParams& params);

// All DATA rows in file order.
TLngDataList ReadLngRows(const TFbConnectParams& params);

// Creates a new language file with its schema and the INFO row, then adds
// the rows. Texts longer than the columns are cut.
void CreateLngFile(const TFbConnectParams& params, const QString& lngName, const QImage& icon,
    const TLngDataList& rows);

// Adds the rows to an existing file: a property row is found by its four
// names, a text row by its name or its Czech text; a row found once is
// refreshed (its Czech text), otherwise it is inserted.
void SaveLngRows(const TFbConnectParams& params, const TLngDataList& rows);

// A 16 x 16 picture, or a null image for anything else.
QImage LngIcon(const QByteArray& data);
