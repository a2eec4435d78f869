/*
 * Manages one Firebird connection. Attach and Create both go through Open, which closes any
 * current connection, builds a parameter block and then attaches or creates the database.
 * Statements and transactions register as dependents. Close, Drop and TakeOver end those
 * dependents before the handle goes, and a transaction that ends has its cursors closed through
 * CloseCursorsOf. FHandle and FDatabase are set together on success and cleared together, so
 * IsConnected and Database agree. Client failures reach callers as TFbError, except where the
 * destructor, CloseBroken and CancelRunningStatement swallow them.
 */
#include "database/fb/FbAttachment.h"

#include "database/fb/FbClient.h"
#include "database/fb/IFbDependent.h"

#include <QFile>
#include <algorithm>
#include <utility>
#include <ibase.h>

namespace {

constexpr int kPageSize = 4096;
const char* const kCharset = "WIN1250";

// Connection parameter block; the caller releases it.
Firebird::IXpbBuilder* NewDpb(const TFbConnectParams& params, bool forCreate)
{
    // The block is built inside FbCall, so a failing insert comes out as TFbError. The inner catch
    // disposes the half-built block before rethrowing, because the caller never receives it.
    return FbCall([&](Firebird::ThrowStatusWrapper& status) {
        Firebird::IXpbBuilder* dpb = TFbClient::Util()->getXpbBuilder(&status, Firebird::IXpbBuilder::DPB, nullptr, 0);
        try {
            dpb->insertString(&status, isc_dpb_user_name, params.User.toUtf8().constData());
            dpb->insertString(&status, isc_dpb_password, params.Password.toUtf8().constData());
            // The same WIN1250 constant also sets the default character set of a newly created
            // database below.
            dpb->insertString(&status, isc_dpb_lc_ctype, kCharset);
            dpb->insertInt(&status, isc_dpb_sql_dialect, kFbSqlDialect);
            // A zero or negative timeout or cache size adds no entry, so the client's or the
            // header's setting stays in force.
            if (params.ConnectTimeoutSeconds > 0)
                dpb->insertInt(&status, isc_dpb_connect_timeout, params.ConnectTimeoutSeconds);
            if (params.CachePages > 0)
                dpb->insertInt(&status, isc_dpb_set_page_buffers, params.CachePages);
            // Page size and database character set apply only when creating; on attach the
            // existing file fixes them.
            if (forCreate) {
                dpb->insertInt(&status, isc_dpb_page_size, kPageSize);
                dpb->insertString(&status, isc_dpb_set_db_charset, kCharset);
            }
        } catch (...) {
            dpb->dispose();
            throw;
        }
        return dpb;
    });
}

} // namespace

TFbAttachment::~TFbAttachment()
{
    // Close can throw when detach fails, but it has released the handle by then, so the destructor
    // drops the error instead of letting it escape.
    try {
        Close();
    } catch (const TFbError&) {
        // Nothing more can be done for a connection that is going away.
    }
}

void TFbAttachment::Attach(const TFbConnectParams& params)
{
    Open(params, false);
}

void TFbAttachment::Create(const TFbConnectParams& params)
{
    Open(params, true);
}

void TFbAttachment::Open(const TFbConnectParams& params, bool create)
{
    // Because Open closes first, calling Attach on an open object replaces its connection and ends
    // the old connection's dependents.
    Close();
    Firebird::IXpbBuilder* dpb = NewDpb(params, create);
    const QByteArray name = QFile::encodeName(params.Database);
    try {
        TFbClient::OpenKeepingSignals([&] {
            // FHandle is assigned only when the call returns, so a throwing attach or create
            // leaves the object closed.
            FHandle = FbCall([&](Firebird::ThrowStatusWrapper& status) {
                const unsigned length = dpb->getBufferLength(&status);
                const unsigned char* buffer = dpb->getBuffer(&status);
                return create
                    ? TFbClient::Provider()->createDatabase(&status, name.constData(), length, buffer)
                    : TFbClient::Provider()->attachDatabase(&status, name.constData(), length, buffer);
            });
        });
    } catch (...) {
        // The block is needed only for the call, so it is disposed on the failure path here and on
        // the success path below.
        dpb->dispose();
        throw;
    }
    dpb->dispose();
    // The name is stored only after the handle. A failed open therefore leaves the empty name that
    // Close set.
    FDatabase = params.Database;
}

void TFbAttachment::Drop()
{
    // Handle throws when nothing is connected, so Drop fails before ending any dependents.
    Firebird::IAttachment* handle = Handle();
    EndDependents();
    FbCall([&](Firebird::ThrowStatusWrapper& status) { handle->dropDatabase(&status); });
    // A dropped database releases its handle itself.
    FHandle = nullptr;
    FDatabase.clear();
}

void TFbAttachment::Close()
{
    // Closing an unconnected object does nothing, which lets the destructor and Open call Close
    // unconditionally.
    if (!FHandle)
        return;
    EndDependents();
    // Both fields are cleared before detach, so the object reads as closed even if detach throws.
    Firebird::IAttachment* handle = FHandle;
    FHandle = nullptr;
    FDatabase.clear();
    try {
        FbCall([&](Firebird::ThrowStatusWrapper& status) { handle->detach(&status); });
    } catch (const TFbError&) {
        // A connection that broke cannot be detached; its handle is freed anyway.
        handle->release();
        // The error is still rethrown so that callers of Close learn that detach failed; the
        // destructor and CloseBroken are the callers that swallow it.
        throw;
    }
}

void TFbAttachment::CloseBroken()
{
    try {
        Close();
    } catch (const TFbError&) {
        // Expected: the server is gone; the handle was freed by Close.
    }
}

void TFbAttachment::TakeOver(TFbAttachment& other)
{
    // Whatever connection this object held is closed first, and a broken one's error is ignored.
    CloseBroken();
    // The other object's dependents registered with it, not with this object, so they are ended
    // and only the bare handle moves.
    other.EndDependents();
    // std::exchange leaves the other object with a null handle and an empty name, so its
    // destructor will not detach the moved connection.
    FHandle = std::exchange(other.FHandle, nullptr);
    FDatabase = std::exchange(other.FDatabase, QString());
}

void TFbAttachment::CancelRunningStatement()
{
    if (!FHandle)
        return;
    try {
        // fb_cancel_raise asks the engine to stop the request now running; that request then fails
        // in its own thread.
        FbCall([&](Firebird::ThrowStatusWrapper& status) { FHandle->cancelOperation(&status, fb_cancel_raise); });
    } catch (const TFbError&) {
        // Nothing ran (isc_nothing_to_cancel), or the connection is going
        // away: either way no statement is left to stop.
    }
}

Firebird::IAttachment* TFbAttachment::Handle() const
{
    if (!FHandle)
        throw TFbError(QStringLiteral("Database is not connected"));
    return FHandle;
}

void TFbAttachment::Register(IFbDependent* dependent)
{
    // No duplicate check is made: registering twice stores the pointer twice, and Unregister
    // removes both copies.
    FDependents.push_back(dependent);
}

void TFbAttachment::Unregister(IFbDependent* dependent)
{
    FDependents.erase(std::remove(FDependents.begin(), FDependents.end(), dependent), FDependents.end());
}

void TFbAttachment::CloseCursorsOf(const TFbTransaction& transaction)
{
    for (IFbDependent* dependent : FDependents)
        dependent->AbandonCursorsOf(transaction);
}

void TFbAttachment::EndDependents()
{
    for (auto dependent = FDependents.rbegin(); dependent != FDependents.rend(); ++dependent)
        (*dependent)->Abandon();
}
