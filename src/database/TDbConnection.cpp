/*
 * Opens, creates and closes the program's Firebird database, either the local file under the
 * program folder or a server database named by the settings. ConnectToDatabase creates what is
 * missing, attaches, adds the schema to a database without own tables, starts ibtrHlavni and
 * ibtrPracovni, checks the schema version and then runs the after-connect hooks.
 * DisconnectDatabase runs the before-disconnect hooks, commits both transactions and closes,
 * raising the first failure only at the end. Hooks are held through weak pointers, so a registrant
 * drops one by releasing its handle, and the vendor lookup is invalidated whenever the connection
 * goes or changes.
 */
#include "database/TDbConnection.h"

#include "core/Cp1250.h"
#include "core/ProgramFolder.h"
#include "core/QuietErrorLog.h"
#include "core/Translation.h"
#include "database/DbSchema.h"
#include "database/DbWork.h"
#include "database/IDbUserInterface.h"
#include "database/TDbVersioning.h"
#include "database/VendorImport.h"
#include "database/fb/FbError.h"
#include "database/fb/FbStatement.h"
#include "settings/TNastaveni.h"

#include <QDir>
#include <exception>
#include <QFile>
#include <QFileInfo>
#include <ibase.h>

TDbConnection::TDbConnection(const TNastaveni& settings, IDbUserInterface& ui)
    : FSettings(settings)
    , FUi(ui)
{
}

TDbConnection::~TDbConnection()
{
    // A destructor must not throw, so a commit or close failure is swallowed here.
    try {
        DisconnectDatabase();
    } catch (const TFbError&) {
        // Closing the connection still frees it; nothing else is left to do.
    }
}

TFbConnectParams TDbConnection::ConnectParams(const QString& database) const
{
    // A server that does not answer must not hold the caller for long.
    constexpr int kConnectTimeoutSeconds = 5;
    return TFbConnectParams {database, FSettings.DbUser, FSettings.DbPassword, kConnectTimeoutSeconds};
}

TFbConnectParams TDbConnection::LocalConnectParams(const QString& path) const
{
    // The engine's default cache, 2048 pages (8 MB), holds a small part of a
    // day's drive or of what the band occupancy of a view reads, and pages
    // read again and again from the file cost more than the work on them.
    // The program's own file gets 128 MB; a server database keeps the cache
    // its administrator set.
    constexpr int kLocalCachePages = 32768;
    TFbConnectParams params = ConnectParams(path);
    params.CachePages = kLocalCachePages;
    return params;
}

void TDbConnection::AttachLocal(const QString& path)
{
    try {
        // Only the two errors that stop setting the cache cause a retry without it; any other
        // engine error propagates.
        ibdTovrelDb.Attach(LocalConnectParams(path));
    } catch (const TFbError& error) {
        // A file made read-only (an archive), or opened by a user who is
        // neither its owner nor SYSDBA, keeps the cache it has.
        if (!error.HasCode(isc_read_only_database) && !error.HasCode(isc_adm_task_denied))
            throw;
        ibdTovrelDb.Attach(ConnectParams(path));
    }
}

bool TDbConnection::IsServerKind() const
{
    return FSettings.DbConnectionKind == dckServer;
}

QString TDbConnection::ServerDatabaseText() const
{
    // DbServerAddress "srv" and DbServerDatabase "skarvo" give "srv:skarvo".
    return FSettings.DbServerAddress + u':' + FSettings.DbServerDatabase;
}

QString TDbConnection::DatabaseName() const
{
    return IsServerKind() ? ServerDatabaseText() : LocalDatabasePath();
}

QString TDbConnection::LocalDatabasePath()
{
    return ProgramPath(QStringLiteral("db/skarvo.fdb"));
}

bool TDbConnection::ConnectToDatabase(bool AFade)
{
    // Clears what the previous attempt left, so LastError, LastFailure and SchemaUpgradedFrom
    // describe only this call.
    FLastError.clear();
    FLastFailure.reset();
    FSchemaUpgradedFrom.reset();
    QString name;
    bool created = false;
    if (IsServerKind()) {
        name = ServerDatabaseText();
        // Creates the server database only when it cannot be opened.
        created = CreateDbServer(name);
    } else {
        const QString path = LocalDatabasePath();
        if (!QFile::exists(path)) {
            const QString folder = QFileInfo(path).absolutePath();
            if (!QDir().mkpath(folder)) {
                FLastError = TrFormat(QStringLiteral("Nepodařilo se vytvořit adresář pro data \"%s\"!"), {folder});
                WriteErrorLogQuietly(FLastError);
                return false;
            }
            created = CreateDbLocal(path);
        }
        // The name is set only when the file exists, so a failed creation ends in the generic
        // error below.
        if (QFile::exists(path))
            name = path;
    }
    if (!ibdTovrelDb.IsConnected() && !name.isEmpty()) {
        // The window stays dimmed until the attach attempt ends.
        const auto fade = AFade ? FUi.BeginWork(QString()) : nullptr;
        try {
            if (IsServerKind())
                ibdTovrelDb.Attach(ConnectParams(name));
            else
                AttachLocal(name);
        } catch (const TFbError& error) {
            // The caller decides what to tell the user (start-up offers the
            // local database instead of an unreachable server).
            FLastError = error.Message();
            FLastFailure = error;
        }
    }
    if (!ibdTovrelDb.IsConnected()) {
        // No engine error recorded means nothing was attached, because the file or server database
        // could not be created.
        if (FLastError.isEmpty())
            FLastError = TrText(QStringLiteral("Databázi se nepodařilo vytvořit."));
        return false;
    }
    if (!HasOwnTables(ibdTovrelDb))
        created = CreateSchema(ibdTovrelDb) || created;
    ibtrHlavni.Start();
    ibtrPracovni.Start();
    // Runs after ibtrHlavni has started; an upgrade failure raises instead of returning false.
    FSchemaUpgradedFrom = TDbVersioning(FUi).CheckDatabaseVersion(ibtrHlavni);
    // The vendor table is offered only for a database created in this call.
    if (created)
        InitVendorTable();
    RunHooks(FAfterConnect);
    return true;
}

void TDbConnection::DisconnectDatabase()
{
    // The connection is closed also when a commit fails (a broken
    // connection), so that connecting again starts afresh; the first failure
    // is raised afterwards.
    if (ibdTovrelDb.IsConnected())
        RunHooks(FBeforeDisconnect);
    std::exception_ptr failure;
    // Each transaction is committed on its own; only the first failure is kept, and the close
    // still runs.
    for (TFbTransaction* transaction : {&ibtrHlavni, &ibtrPracovni}) {
        try {
            if (transaction->IsActive())
                transaction->Commit();
        } catch (const TFbError&) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    try {
        ibdTovrelDb.Close();
    } catch (const TFbError&) {
        if (!failure)
            failure = std::current_exception();
    }
    // Cached vendor names are dropped even when the commit or close failed, then the first failure
    // is raised.
    Vendors.Invalidate();
    if (failure)
        std::rethrow_exception(failure);
}

TDbConnection::THook TDbConnection::AddBeforeDisconnect(std::function<void()> hook)
{
    return AddHook(FBeforeDisconnect, std::move(hook));
}

TDbConnection::THook TDbConnection::AddAfterConnect(std::function<void()> hook)
{
    return AddHook(FAfterConnect, std::move(hook));
}

TDbConnection::THook TDbConnection::AddHook(THooks& hooks, std::function<void()> hook)
{
    // The list keeps a weak pointer and the caller owns the only strong one, so releasing the
    // handle unregisters the hook.
    auto handle = std::make_shared<const std::function<void()>>(std::move(hook));
    hooks.push_back(handle);
    return handle;
}

void TDbConnection::RunHooks(THooks& hooks)
{
    // Expired entries are dropped first, so the list does not keep growing with released hooks.
    std::erase_if(hooks, [](const auto& hook) { return hook.expired(); });
    // A hook may add or drop hooks: they run from a copy of the list.
    const THooks current = hooks;
    for (const auto& weak : current)
        if (const THook hook = weak.lock())
            (*hook)();
}

bool TDbConnection::DbIsConnected() const
{
    return ibdTovrelDb.IsConnected();
}

void TDbConnection::DropBrokenConnection()
{
    // Closes without the before-disconnect hooks or commits, and forgets cached vendor names.
    ibdTovrelDb.CloseBroken();
    Vendors.Invalidate();
}

void TDbConnection::TakeOverConnection(TFbAttachment& opened)
{
    // The adopted connection gets fresh transactions and cached vendors are forgotten before the
    // after-connect hooks run.
    ibdTovrelDb.TakeOver(opened);
    Vendors.Invalidate();
    ibtrHlavni.Start();
    ibtrPracovni.Start();
    RunHooks(FAfterConnect);
}

bool TDbConnection::CreateDb(const QString& aDbName)
{
    return CreateDb(ConnectParams(aDbName));
}

bool TDbConnection::CreateDb(const TFbConnectParams& params)
{
    TFbAttachment database;
    try {
        // The new database is closed and attached again before the schema is added; an engine
        // error is logged and leaves whatever file was made.
        database.Create(params);
        database.Close();
        database.Attach(params);
    } catch (const TFbError& error) {
        WriteErrorLogQuietly(error.Message());
        return false;
    }
    return CreateSchema(database);
}

bool TDbConnection::HasOwnTables(TFbAttachment& database)
{
    TFbTransaction transaction(database);
    transaction.Start();
    // Any table without the system flag counts as one of the program's own.
    TFbStatement query(transaction,
        QStringLiteral("SELECT FIRST 1 1 FROM RDB$RELATIONS WHERE (RDB$SYSTEM_FLAG IS NULL OR RDB$SYSTEM_FLAG = 0)"));
    query.Execute();
    return query.Fetch();
}

bool TDbConnection::CreateSchema(TFbAttachment& database)
{
    TFbTransaction transaction(database);
    try {
        transaction.Start();
        bool failed = false;
        // Every statement is tried even after one fails, so the log names each failed one; any
        // failure rolls back the whole schema.
        for (const QString& statement : DbSchemaStatements()) {
            try {
                transaction.ExecuteImmediate(statement);
            } catch (const TFbError&) {
                WriteErrorLogQuietly(TrFormat(QStringLiteral("Vytváření DB: \"%s\""), {statement}));
                failed = true;
            }
        }
        if (failed) {
            transaction.Rollback();
            return false;
        }
        // The schema is committed before the version row is inserted into the tables it created.
        transaction.CommitRetaining();
        transaction.ExecuteImmediate(DbSchemaVersionInsert());
        transaction.Commit();
    } catch (const TFbError& error) {
        WriteErrorLogQuietly(error.Message());
        return false;
    }
    return true;
}

bool TDbConnection::CreateDbLocal(const QString& ADbFile)
{
    // Uses the local parameters, so the new file gets the larger cache.
    return !QFile::exists(ADbFile) && CreateDb(LocalConnectParams(ADbFile));
}

bool TDbConnection::CreateDbServer(const QString& ADbConnectStr)
{
    return !DbOnServerExists(ADbConnectStr) && CreateDb(ADbConnectStr);
}

bool TDbConnection::DbOnServerExists(const QString& ADbConnectStr)
{
    // Dims the window while the probe attaches and closes.
    const auto fade = FUi.BeginWork(QString());
    TFbAttachment database;
    try {
        database.Attach(ConnectParams(ADbConnectStr));
        database.Close();
        return true;
    } catch (const TFbError&) {
        return false;
    }
}

void TDbConnection::InitVendorTable()
{
    QFile file(ProgramPath(QStringLiteral("vendor.dat")));
    // A missing file or a declined question fills nothing.
    if (!file.exists())
        return;
    if (!FUi.AskYesNo(TrText(QStringLiteral("Potvrzení")), TrText(QStringLiteral("Chceš naplnit seznam výrobců ?")), false))
        return;
    if (!file.open(QIODevice::ReadOnly))
        return;
    // The file is read as UTF-8 or CP1250, imported on ibtrHlavni, committed, and the cached
    // vendor names are then dropped so lists read the new rows.
    ImportujVyrobce(ibtrHlavni, DecodeUtf8OrCp1250(file.readAll()), QString(), FUi);
    CommitWork(&ibtrHlavni, false);
    Vendors.Invalidate();
}
