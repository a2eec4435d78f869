#pragma once

#include "database/TVendorLookup.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbError.h"
#include "database/fb/FbTransaction.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class IDbUserInterface;
class TNastaveni;

// The main database: a local file "db/skarvo.fdb" under the program folder or
// a database on a server, chosen by the settings. Creates a missing database
// with the full schema, opens and closes the connection and owns its two
// transactions:
//   ibtrHlavni   browsing, searching, registries, vendor lookups, database
//                information; committed retaining after each piece of work;
//   ibtrPracovni the live measurement's writes; committed and restarted
//                after each write.
class TDbConnection
{
public:
    TDbConnection(const TNastaveni& settings, IDbUserInterface& ui);
    ~TDbConnection();
    TDbConnection(const TDbConnection&) = delete;
    TDbConnection& operator=(const TDbConnection&) = delete;

    // Creates the database when it is missing, opens it (with AFade the main
    // window is dimmed meanwhile), starts both transactions and upgrades the
    // schema. A database whose creation stopped before any table was made
    // gets the full schema now. A database that cannot be opened gives false
    // (LastError says why); a failing schema upgrade raises its database error.
    bool ConnectToDatabase(bool AFade);
    // Why the last ConnectToDatabase could not open the database; empty
    // after a success.
    QString LastError() const { return FLastError; }
    // The engine's error behind LastError when opening failed; empty otherwise.
    const std::optional<TFbError>& LastFailure() const { return FLastFailure; }
    // The older schema version the last ConnectToDatabase upgraded; nothing
    // when the schema was current.
    std::optional<int64_t> SchemaUpgradedFrom() const { return FSchemaUpgradedFrom; }
    // Commits both transactions and closes the connection; closed also when
    // that fails (the failure is raised).
    void DisconnectDatabase();
    bool DbIsConnected() const;
    // The connection broke (the server went away): it is closed without
    // waiting for an answer and without the before-disconnect work; what was
    // not committed is gone.
    void DropBrokenConnection();
    // The database answers again: the connection that opened elsewhere
    // (off the user-interface thread) becomes this one, with both
    // transactions started.
    void TakeOverConnection(TFbAttachment& opened);
    // A hook stays while the handle returned for it lives; dropping the
    // handle is all its owner has to do, also after the connection is gone.
    // Hooks run in the order added.
    using THook = std::shared_ptr<const std::function<void()>>;
    // Runs first whenever the connection closes: others that work on the
    // same database finish their work and let go of it.
    [[nodiscard]] THook AddBeforeDisconnect(std::function<void()> hook);
    // Runs whenever a connection opened (ConnectToDatabase, or the one an
    // outage's tries made taken over), its transactions started: others that
    // work on the database may begin again.
    [[nodiscard]] THook AddAfterConnect(std::function<void()> hook);

    // Creates a database with the full schema and the version row; false
    // when the database or a statement of the schema failed (the file stays).
    bool CreateDb(const QString& aDbName);
    // Creates the file only when it does not exist; true when created.
    bool CreateDbLocal(const QString& ADbFile);
    // Creates the server database only when it cannot be opened.
    bool CreateDbServer(const QString& ADbConnectStr);
    // The database can be opened with the connection parameters.
    bool DbOnServerExists(const QString& ADbConnectStr);
    // Right after a database was created: offers to fill the vendor table
    // from "vendor.dat" in the program folder.
    void InitVendorTable();

    // Parameters of every connection to a database of this schema.
    TFbConnectParams ConnectParams(const QString& database) const;
    bool IsServerKind() const;
    // "host[/port]:database" of the server kind.
    QString ServerDatabaseText() const;
    static QString LocalDatabasePath();
    // The database the settings name: the server's or the local file.
    QString DatabaseName() const;

    const TNastaveni& Settings() const { return FSettings; }
    IDbUserInterface& Ui() const { return FUi; }

private:
    // ConnectParams for the program's own database file, with the engine's
    // cache it keeps in the file's header.
    TFbConnectParams LocalConnectParams(const QString& path) const;
    bool CreateDb(const TFbConnectParams& params);
    void AttachLocal(const QString& path);
    // The tables, keys, generators and triggers of a new database and its
    // version row; false when a statement failed (nothing of it is kept).
    static bool CreateSchema(TFbAttachment& database);
    static bool HasOwnTables(TFbAttachment& database);

    const TNastaveni& FSettings;
    IDbUserInterface& FUi;
    QString FLastError;
    std::optional<TFbError> FLastFailure;
    std::optional<int64_t> FSchemaUpgradedFrom;
    using THooks = std::vector<std::weak_ptr<const std::function<void()>>>;
    static THook AddHook(THooks& hooks, std::function<void()> hook);
    static void RunHooks(THooks& hooks);
    THooks FBeforeDisconnect;
    THooks FAfterConnect;

public:
    TFbAttachment ibdTovrelDb;
    TFbTransaction ibtrHlavni {ibdTovrelDb};
    TFbTransaction ibtrPracovni {ibdTovrelDb};
    // Vendor names for every list that shows devices; forgotten when the
    // connection closes.
    TVendorLookup Vendors {ibtrHlavni};
};
