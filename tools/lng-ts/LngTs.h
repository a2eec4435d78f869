#pragma once

#include "localisation/TLngData.h"

#include <QByteArray>
#include <QString>
#include <stdexcept>

// A language as Qt Linguist's .ts file holds it, so that translators work in
// Qt Linguist, Poedit or Weblate (through lconvert's .po) and the result
// goes back into a .lng file without losing a row.
//
// Each DATA row is one message: its context is the window (text rows: the
// context "Texts"), its source the Czech text, its disambiguation comment
// the row's address ("component property class" for a window's row, the
// text's name for a named text row), its translation the translation. A
// translation whose Czech text changed since it was made is "unfinished"
// (fuzzy in .po). The language's own name is the translation of "čeština"
// in the context "Language", so a translator names the new language there.
struct TLngTs
{
    QString LngName;
    // The language code of the .ts ("en", "de"); may be empty.
    QString Language;
    TLngDataList Rows;
};

class TLngTsError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Throws TLngTsError for a row the format cannot address: a name with a
// space, a window called "Texts" or "Language".
QByteArray WriteLngTs(const TLngTs& language);

// Reads a .ts file; obsolete and vanished messages are left out. Throws
// TLngTsError on anything that is not a .ts file of a language.
TLngTs ReadLngTs(const QByteArray& xml);
