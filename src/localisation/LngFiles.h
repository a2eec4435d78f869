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

// Changes the INFO row of an existing file: a non-empty name replaces the
// name, a given icon (even a null one: the file then has none) the icon.
void ChangeLngInfo(const TFbConnectParams& params, const QString& lngName, const QImage* icon);

// One page (from 1) of the rows whose texts or names contain the search text
// (any case; an empty text matches every row), newest first; returns the
// number of matching rows in the file.
qint64 ReadLngPage(
    const TFbConnectParams& params, int page, int rowsPerPage, const QString& search, TLngDataList& rows);

// Edits of one row by its ID; false when the file has no such row.
bool EraseLngTranslation(const TFbConnectParams& params, qint64 id);
bool DeleteLngRow(const TFbConnectParams& params, qint64 id);
// Sets the row's Czech text and translation and clears its "original changed" mark.
bool SaveLngTranslation(
    const TFbConnectParams& params, qint64 id, const QString& original, const QString& translation);

// Hex SHA-256 of what a language file holds: its name, icon and rows. The
// file's bytes change whenever the engine opens it, its content only when it
// is edited. Empty when the file cannot be read.
QByteArray LngContentChecksum(const QString& path);

// A 16 x 16 picture, or a null image for anything else.
QImage LngIcon(const QByteArray& data);
