#include "SocketErrors.h"

#include <cerrno>
#include <cstring>

bool IsBrokenConnectionError(int error)
{
    switch (error) {
    case ENETDOWN:
    case ENETUNREACH:
    case ENETRESET:
    case ECONNABORTED:
    case ECONNRESET:
    case ENOTCONN:
    case ETIMEDOUT:
    case ECONNREFUSED:
    case EHOSTDOWN:
    case EPIPE:
        return true;
    default:
        return false;
    }
}

QString SocketErrorText(int error)
{
    if (error == 0)
        return QString();
    char buffer[256] = {};
    // GNU strerror_r returns the text, which may or may not live in buffer.
    return QString::fromLocal8Bit(strerror_r(error, buffer, sizeof buffer));
}
