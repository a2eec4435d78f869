/*
 * Builds TFbError values from Firebird status vectors and classifies them by their isc codes.
 * FromStatus formats the status into readable text and collects the codes of the vector in order.
 * Each predicate then tests membership in that list through HasCode. The two free functions let
 * code holding any std::exception ask the same questions.
 */
#include "database/fb/FbError.h"

#include "core/Cp1250.h"

#include <algorithm>
#include <firebird/Interface.h>
#include <ibase.h>

TFbError::TFbError(const QString& message, std::vector<long> codes)
    : std::runtime_error(message.toStdString())
    , FMessage(message)
    , FCodes(std::move(codes))
{
}

TFbError TFbError::FromStatus(Firebird::IStatus* status)
{
    char buffer[2048];
    static Firebird::IUtil* const util = Firebird::fb_get_master_interface()->getUtilInterface();
    // The returned length sizes the QByteArray below, so the text does not depend on finding a
    // terminator in the buffer.
    const unsigned length = util->formatStatus(buffer, sizeof buffer, status);
    std::vector<long> codes;
    // The error vector is a run of (kind, value) pairs ended by isc_arg_end, so the walk steps by
    // two. Only gds entries carry error codes; other kinds, such as string arguments, are skipped.
    for (const intptr_t* item = status->getErrors(); item && *item != isc_arg_end; item += 2) {
        if (*item == isc_arg_gds)
            codes.push_back(static_cast<long>(item[1]));
    }
    // Parts of the text (names, values) arrive in the connection's code page.
    return TFbError(DecodeUtf8OrCp1250(QByteArray(buffer, static_cast<int>(length))).trimmed(), std::move(codes));
}

long TFbError::Code() const
{
    // An error built from a plain message has no codes and reports 0.
    return FCodes.empty() ? 0 : FCodes.front();
}

bool TFbError::HasCode(long code) const
{
    return std::find(FCodes.begin(), FCodes.end(), code) != FCodes.end();
}

bool TFbError::IsNetworkError() const
{
    return HasCode(isc_network_error);
}

bool TFbError::IsConnectionLost() const
{
    static constexpr long kLostCodes[] = { isc_network_error, isc_net_connect_err, isc_net_read_err,
        isc_net_write_err, isc_lost_db_connection, isc_conn_lost, isc_shutdown, isc_att_shutdown,
        isc_unavailable };
    // A match on any of these codes anywhere in the vector counts, not only on the first code.
    return std::any_of(std::begin(kLostCodes), std::end(kLostCodes), [this](long code) { return HasCode(code); });
}

bool TFbError::IsHeldElsewhere() const
{
    // The engine says: I/O error during "lock" operation, database already
    // opened with engine instance, incompatible with current.
    return HasCode(isc_already_opened);
}

bool TFbError::IsWriteFailure() const
{
    return HasCode(isc_io_write_err);
}

bool TFbError::IsKeyConflict() const
{
    return HasCode(isc_unique_key_violation) || HasCode(isc_no_dup);
}

bool TFbError::IsConcurrentWrite() const
{
    return HasCode(isc_update_conflict) || HasCode(isc_lock_conflict) || HasCode(isc_deadlock);
}

bool IsDatabaseUnavailable(const std::exception& error)
{
    // An exception that is not a TFbError is never reported as unavailable.
    const auto* database = dynamic_cast<const TFbError*>(&error);
    return database && database->IsDatabaseUnavailable();
}

bool IsConcurrentWrite(const std::exception& error)
{
    const auto* database = dynamic_cast<const TFbError*>(&error);
    return database && database->IsConcurrentWrite();
}
