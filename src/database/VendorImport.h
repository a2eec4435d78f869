#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

class IDbUserInterface;
class TFbTransaction;

// Fills the vendor table from text: either one MAC prefix named by aNazev,
// or any number of lines "prefix;name" ("//" starts a comment). Stops at the
// first line without a prefix or a name. Prefixes are stored trimmed and
// upper-case (the lookup compares them so), cut to 17 characters, names to
// 500. A prefix already stored is left out; the refused prefixes are named
// in one warning at the end. True when a line was taken (also when its
// prefix existed already). Runs on the transaction without committing: the
// caller commits once.
bool ImportujVyrobce(
    TFbTransaction& transaction, const QString& aMac, const QString& aNazev, IDbUserInterface& ui);

// One vendor an import takes: the prefix as the table keeps it, and the name.
struct TVendorLine
{
    QString Prefix;
    QString Name;
};

// The vendors ImportujVyrobce takes from its text, in order, before anything
// is stored (no database involved).
std::vector<TVendorLine> ParseVendorLines(const QString& aMac, const QString& aNazev);

// The warning for prefixes refused as already stored; empty for none.
QString RefusedVendorsText(const QStringList& refused);

// A prefix as the vendor table keeps it.
QString VendorPrefix(const QString& mac);
