#pragma once

#include <QString>
#include <cstdint>

class IDbUserInterface;
class TFbTransaction;

// Fills the vendor table from text: either one MAC prefix named by aNazev,
// or any number of lines "prefix;name" ("//" starts a comment). Stops at the
// first line without a prefix or a name. True when a line was taken (also
// when its prefix existed already). Runs on the transaction; the caller
// commits.
bool ImportujVyrobce(TFbTransaction& transaction, const QString& aMac, const QString& aNazev, IDbUserInterface& ui);

// One vendor row (prefix cut to 17 characters, name to 500). An existing
// prefix is refused with a warning box; the result is then -1, else the key.
int64_t AddVyrobceToDb(TFbTransaction& transaction, const QString& mac, const QString& name, IDbUserInterface& ui);
