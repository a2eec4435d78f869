#include "TTelnetClient.h"

#include "SocketErrors.h"
#include "core/Cp1250.h"

#include <libtelnet.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A radio that never sends its terminator must not eat the memory: past these
// sizes the oldest bytes go.
constexpr qsizetype kPendingCap = 4 * 1024 * 1024;
constexpr qsizetype kReceiveLogCap = 1024 * 1024;
constexpr int kPurgeReadLimit = 64;
constexpr size_t kReadChunk = 64 * 1024;

const telnet_telopt_t kTelopts[] = {
    { TELNET_TELOPT_ECHO, TELNET_WONT, TELNET_DO },
    { TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO },
    { TELNET_TELOPT_TTYPE, TELNET_WILL, TELNET_DONT },
    { -1, 0, 0 },
};

using Clock = std::chrono::steady_clock;

void KeepTail(QByteArray& bytes, qsizetype cap)
{
    if (bytes.size() > cap)
        bytes.remove(0, bytes.size() - cap / 2);
}

int ConnectOne(const addrinfo* address, int timeoutMs, int& error)
{
    const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            address->ai_protocol);
    if (fd < 0) {
        error = errno;
        return -1;
    }
    if (::connect(fd, address->ai_addr, address->ai_addrlen) != 0) {
        if (errno != EINPROGRESS) {
            error = errno;
            ::close(fd);
            return -1;
        }
        pollfd waiting { fd, POLLOUT, 0 };
        const int ready = ::poll(&waiting, 1, timeoutMs);
        int socketError = 0;
        socklen_t length = sizeof socketError;
        if (ready <= 0)
            socketError = ready == 0 ? ETIMEDOUT : errno;
        else if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &socketError, &length) != 0)
            socketError = errno;
        if (socketError != 0) {
            error = socketError;
            ::close(fd);
            return -1;
        }
    }
    const int on = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    return fd;
}

} // namespace

TTelnetClient::TTelnetClient() = default;

TTelnetClient::~TTelnetClient()
{
    Close();
}

void TTelnetClient::SetTarget(const QString& host, const QString& port)
{
    FHost = host;
    FPort = port;
}

void TTelnetClient::SetTerminalType(const QByteArray& terminalType)
{
    FTerminalType = terminalType;
}

void TTelnetClient::SetTimeout(int milliseconds)
{
    FTimeout = milliseconds;
}

int TTelnetClient::Timeout() const
{
    return FTimeout;
}

bool TTelnetClient::Connect()
{
    Close();
    FLastError = 0;
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    const int resolved = ::getaddrinfo(FHost.trimmed().toUtf8().constData(),
                                       FPort.trimmed().toUtf8().constData(), &hints, &addresses);
    if (resolved != 0) {
        FLastError = resolved == EAI_SYSTEM ? errno : EHOSTUNREACH;
        return false;
    }
    int fd = -1;
    for (const addrinfo* address = addresses; address && fd < 0; address = address->ai_next)
        fd = ConnectOne(address, FTimeout, FLastError);
    ::freeaddrinfo(addresses);
    if (fd < 0)
        return false;
    FLastError = 0;
    {
        const std::lock_guard lock(FSocketCS);
        FSocket = fd;
    }
    FTelnet = telnet_init(kTelopts, &TTelnetClient::OnTelnetEvent, 0, this);
    return true;
}

void TTelnetClient::Close()
{
    {
        const std::lock_guard lock(FSocketCS);
        if (FSocket >= 0)
            ::close(FSocket);
        FSocket = -1;
    }
    if (FTelnet)
        telnet_free(FTelnet);
    FTelnet = nullptr;
    FPeerClosed = false;
    FPending.clear();
}

void TTelnetClient::Abort()
{
    const std::lock_guard lock(FSocketCS);
    if (FSocket >= 0)
        ::shutdown(FSocket, SHUT_RDWR);
}

bool TTelnetClient::IsConnected() const
{
    return FSocket >= 0 && !FPeerClosed;
}

void TTelnetClient::Send(const QString& text)
{
    FLastError = 0;
    if (FSocket < 0) {
        FLastError = EBADF;
        return;
    }
    if (FPeerClosed) {
        FLastError = EPIPE;
        return;
    }
    const QByteArray bytes = ToCp1250(text);
    telnet_send(FTelnet, bytes.constData(), static_cast<size_t>(bytes.size()));
}

bool TTelnetClient::WaitFor(const QString& text)
{
    const QByteArray needle = ToCp1250(text);
    const qsizetype found = ReadUntil(needle);
    if (found < 0)
        return false;
    FPending.remove(0, found + needle.size());
    return found > 0;
}

QString TTelnetClient::RecvTerminated(const QString& terminator)
{
    const QByteArray needle = ToCp1250(terminator);
    const qsizetype found = ReadUntil(needle);
    if (found < 0)
        return QString();
    const QString text = FromCp1250(FPending.left(found));
    FPending.remove(0, found + needle.size());
    return text;
}

void TTelnetClient::Purge()
{
    if (FSocket >= 0 && !FPeerClosed) {
        for (int reads = 0; reads < kPurgeReadLimit && ReadSome(0); ++reads) {
        }
    }
    FPending.clear();
    FLastError = 0;
}

int TTelnetClient::LastError() const
{
    return FLastError;
}

QString TTelnetClient::LastErrorDesc() const
{
    return SocketErrorText(FLastError);
}

void TTelnetClient::ResetLastError()
{
    FLastError = 0;
}

QString TTelnetClient::ReceiveLog() const
{
    return FromCp1250(FReceiveLog);
}

void TTelnetClient::ClearReceiveLog()
{
    FReceiveLog.clear();
}

void TTelnetClient::OnTelnetEvent(telnet_t* /*telnet*/, telnet_event_t* event, void* self)
{
    static_cast<TTelnetClient*>(self)->HandleEvent(event);
}

void TTelnetClient::HandleEvent(telnet_event_t* event)
{
    switch (event->type) {
    case TELNET_EV_DATA:
        FPending.append(event->data.buffer, static_cast<qsizetype>(event->data.size));
        FReceiveLog.append(event->data.buffer, static_cast<qsizetype>(event->data.size));
        KeepTail(FReceiveLog, kReceiveLogCap);
        break;
    case TELNET_EV_SEND:
        WriteAll(event->data.buffer, event->data.size);
        break;
    case TELNET_EV_TTYPE:
        if (event->ttype.cmd == TELNET_TTYPE_SEND)
            telnet_ttype_is(FTelnet, FTerminalType.constData());
        break;
    default:
        break;
    }
}

void TTelnetClient::WriteAll(const char* data, size_t size)
{
    while (size > 0 && FSocket >= 0) {
        const ssize_t written = ::send(FSocket, data, size, MSG_NOSIGNAL);
        if (written >= 0) {
            data += written;
            size -= static_cast<size_t>(written);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd waiting { FSocket, POLLOUT, 0 };
            if (::poll(&waiting, 1, FTimeout) > 0)
                continue;
            FLastError = ETIMEDOUT;
            return;
        }
        FLastError = errno;
        return;
    }
}

bool TTelnetClient::ReadSome(int waitMs)
{
    pollfd waiting { FSocket, POLLIN, 0 };
    int ready = ::poll(&waiting, 1, waitMs);
    while (ready < 0 && errno == EINTR)
        ready = ::poll(&waiting, 1, waitMs);
    if (ready < 0) {
        FLastError = errno;
        return false;
    }
    if (ready == 0)
        return false;
    char buffer[kReadChunk];
    const ssize_t received = ::recv(FSocket, buffer, sizeof buffer, 0);
    if (received == 0) {
        FPeerClosed = true;
        FLastError = EPIPE;
        return false;
    }
    if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return true;
        FLastError = errno;
        return false;
    }
    telnet_recv(FTelnet, buffer, static_cast<size_t>(received));
    return true;
}

qsizetype TTelnetClient::ReadUntil(const QByteArray& needle)
{
    FLastError = 0;
    const auto deadline = Clock::now() + std::chrono::milliseconds(FTimeout);
    qsizetype from = 0;
    for (;;) {
        const qsizetype found = FPending.indexOf(needle, from);
        if (found >= 0)
            return found;
        if (FSocket < 0) {
            FLastError = ENOTCONN;
            return -1;
        }
        if (FPeerClosed) {
            FLastError = EPIPE;
            return -1;
        }
        const auto remaining =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (remaining <= 0) {
            FLastError = ETIMEDOUT;
            return -1;
        }
        from = std::max<qsizetype>(0, FPending.size() - needle.size() + 1);
        ReadSome(static_cast<int>(remaining));
        if (FLastError != 0 && FLastError != EPIPE)
            return -1;
        if (FPending.size() > kPendingCap) {
            const qsizetype before = FPending.size();
            KeepTail(FPending, kPendingCap);
            from = std::max<qsizetype>(0, from - (before - FPending.size()));
        }
    }
}
