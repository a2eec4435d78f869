#pragma once

#include <QString>
#include <cstdint>
#include <optional>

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
    // error is raised then. The schema version found when steps ran, else
    // nothing.
    std::optional<int64_t> CheckDatabaseVersion(TFbTransaction& transaction);
    // Raises the data version by one and records who changed the data and
    // when; commits retaining, also after a failure. When another connection
    // raised it at the same moment, the transaction starts afresh (a hard
    // commit) and the raise is tried again. The new data version.
    int64_t IncreaseDbVersion(TFbTransaction& ibtrHlavni);

    // The IP address recorded with a change: the last address of the
    // computer's own host name.
    static QString ComputerAddressText();

private:
    std::optional<int64_t> UpgradeSchema(TFbTransaction& transaction);
    // Nothing when another connection wrote the version since the transaction began.
    static std::optional<int64_t> WriteNextDbVersion(TFbTransaction& transaction);

    IDbUserInterface& FUi;
};
