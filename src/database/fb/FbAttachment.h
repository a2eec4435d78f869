#pragma once

#include <QString>
#include <vector>

namespace Firebird {
class IAttachment;
}
class IFbDependent;
class TFbStatement;
class TFbTransaction;

// The SQL dialect of every connection, statement and immediate command.
constexpr unsigned kFbSqlDialect = 3;

// How to reach a database. Text travels in Windows-1250 (lc_ctype) and the
// SQL dialect is kFbSqlDialect.
struct TFbConnectParams
{
    // A file path (embedded engine) or "host[/port]:path or alias" (server).
    QString Database;
    QString User;
    QString Password;
    // Seconds to wait for a server's answer while connecting; 0: the client's default.
    int ConnectTimeoutSeconds = 0;
    // Pages of cache to keep in the database's header: the engine gives the
    // database that cache whoever opens it. 0 leaves the header as it is.
    int CachePages = 0;
};

// One connection to a database. Closing first ends what still depends on it:
// open rows of statements are closed, statements freed, transactions rolled
// back. Statements and transactions may outlive the connection object's
// state but not the object itself. The connection reaches them only as
// IFbDependent: they include it, it does not include them.
class TFbAttachment
{
public:
    TFbAttachment() = default;
    ~TFbAttachment();
    TFbAttachment(const TFbAttachment&) = delete;
    TFbAttachment& operator=(const TFbAttachment&) = delete;

    void Attach(const TFbConnectParams& params);
    // Creates the database (page size 4096, default character set WIN1250)
    // and stays connected to it.
    void Create(const TFbConnectParams& params);
    // Deletes the connected database; the object is closed afterwards.
    void Drop();
    void Close();
    // Closes a connection that broke: what depends on it ends and the
    // handle is freed, whatever the server says (or does not).
    void CloseBroken();
    // Takes over the connection that other opened (other is closed
    // afterwards); this one's transactions can then start on it.
    void TakeOver(TFbAttachment& other);

    // From another thread: the statement this connection runs now stops
    // with TFbError isc_cancelled; nothing happens while none runs. The
    // caller keeps the connection from closing meanwhile.
    void CancelRunningStatement();

    bool IsConnected() const { return FHandle != nullptr; }
    QString Database() const { return FDatabase; }
    Firebird::IAttachment* Handle() const;

private:
    friend class TFbTransaction;
    friend class TFbStatement;
    void Open(const TFbConnectParams& params, bool create);
    void Register(IFbDependent* dependent);
    void Unregister(IFbDependent* dependent);
    // A transaction ends: the rows it opened end with it.
    void CloseCursorsOf(const TFbTransaction& transaction);
    // Newest first: a statement ends before the transaction it runs on.
    void EndDependents();

    Firebird::IAttachment* FHandle = nullptr;
    QString FDatabase;
    std::vector<IFbDependent*> FDependents;
};
