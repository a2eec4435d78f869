#pragma once

#include <QString>
#include <cstdint>

class IDbUserInterface;
class TFbTransaction;

// The two version numbers of a database: the schema version DB_PROG_VERZE,
// brought up to the current "4" whenever a database is opened, and the data
// version DB_IMPORT_VERZE, raised after each change of stored data that a
// user makes (the synchronisation with a main copy compares it).
class TDbVersioning
{
public:
    explicit TDbVersioning(IDbUserInterface& ui);

    // Upgrades the schema of the transaction's database step by step and
    // commits hard at the end, also when a statement fails; the database
    // error is raised then.
    void CheckDatabaseVersion(TFbTransaction& transaction);
    // Commits the caller's work (retaining), then raises the data version by
    // one and records who changed the data and when, in a transaction of its
    // own that is tried again when another connection raises it at the same
    // moment. The new data version; on a failure the version stays as it was.
    int64_t IncreaseDbVersion(TFbTransaction& ibtrHlavni);

    // The IP address recorded with a change: the last address of the
    // computer's own host name.
    static QString ComputerAddressText();

private:
    void UpgradeSchema(TFbTransaction& transaction);
    static int64_t WriteNextDbVersion(TFbTransaction& transaction);

    IDbUserInterface& FUi;
};
