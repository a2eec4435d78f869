#include "database/fb/FbError.h"

#include "core/Cp1250.h"
#include "database/fb/FbClient.h"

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
    const unsigned length = TFbClient::Util()->formatStatus(buffer, sizeof buffer, status);
    std::vector<long> codes;
    for (const intptr_t* item = status->getErrors(); item && *item != isc_arg_end; item += 2) {
        if (*item == isc_arg_gds)
            codes.push_back(static_cast<long>(item[1]));
    }
    // Parts of the text (names, values) arrive in the connection's code page.
    return TFbError(DecodeUtf8OrCp1250(QByteArray(buffer, static_cast<int>(length))).trimmed(), std::move(codes));
}

long TFbError::Code() const
{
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
