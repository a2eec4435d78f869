/*
 * Carries the console over Telnet on a non-blocking TCP socket, with libtelnet between the socket
 * and the link base. Bytes from ReadSome go into telnet_recv; libtelnet calls back through
 * OnTelnetEvent, and HandleEvent passes decoded data to Received and the bytes libtelnet wants
 * sent to WriteAll. SendBytes also goes through telnet_send, so the socket only carries
 * libtelnet's encoded output. Connect must succeed before Open runs the log-in dialogue, and Close
 * frees the socket and the libtelnet state together.
 */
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

constexpr size_t kSocketReadChunk = 64 * 1024;

// For each option, what this side does and what the server is asked for: the server echoes while
// this side does not, go-ahead is suppressed both ways, and only this side offers a terminal type.
// The -1 row ends the table.
const telnet_telopt_t kTelopts[] = {
    { TELNET_TELOPT_ECHO, TELNET_WONT, TELNET_DO },
    { TELNET_TELOPT_SGA, TELNET_WILL, TELNET_DO },
    { TELNET_TELOPT_TTYPE, TELNET_WILL, TELNET_DONT },
    { -1, 0, 0 },
};

// Connects one resolved address within timeoutMs and returns the descriptor, or -1 with the cause
// in error. A pending connect is waited on for writability and then judged by SO_ERROR; a wait
// that returns 0 counts as ETIMEDOUT.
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
    // Nagle's delay is switched off so short commands leave at once; a failure to set it is
    // ignored.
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

void TTelnetClient::SetTerminalType(const QByteArray& terminalType)
{
    FTerminalType = terminalType;
}

bool TTelnetClient::Open(const QString& user, const QString& password)
{
    if (!Connect())
        return false;
    // Whether the radio took the name and password shows in the prompt that follows.
    WaitFor(QStringLiteral("gin: "));
    Send(user + QStringLiteral("\r\n"));
    WaitFor(QStringLiteral("ord: "));
    Send(password + QStringLiteral("\r\n"));
    return true;
}

bool TTelnetClient::Connect()
{
    Close();
    SetError(0);
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* addresses = nullptr;
    // EAI_SYSTEM carries its cause in errno; every other resolution failure is reported as
    // EHOSTUNREACH.
    const int resolved = ::getaddrinfo(FHost.trimmed().toUtf8().constData(),
                                       FPort.trimmed().toUtf8().constData(), &hints, &addresses);
    if (resolved != 0) {
        SetError(resolved == EAI_SYSTEM ? errno : EHOSTUNREACH);
        return false;
    }
    int fd = -1;
    int error = 0;
    // Addresses are tried in resolver order until one connects; if none does, the error of the
    // last one tried is kept.
    for (const addrinfo* address = addresses; address && fd < 0; address = address->ai_next)
        fd = ConnectOne(address, FTimeout, error);
    ::freeaddrinfo(addresses);
    SetError(fd < 0 ? error : 0);
    if (fd < 0)
        return false;
    SetSocket(fd);
    // The libtelnet state exists only while a socket is open.
    FTelnet = telnet_init(kTelopts, &TTelnetClient::OnTelnetEvent, 0, this);
    return true;
}

void TTelnetClient::Close()
{
    CloseSocket();
    if (FTelnet)
        telnet_free(FTelnet);
    FTelnet = nullptr;
    ResetStream();
}

bool TTelnetClient::IsConnected() const
{
    return Socket() >= 0 && !PeerClosed();
}

void TTelnetClient::SendBytes(const QByteArray& bytes)
{
    telnet_send(FTelnet, bytes.constData(), static_cast<size_t>(bytes.size()));
}

void TTelnetClient::OnTelnetEvent(telnet_t* /*telnet*/, telnet_event_t* event, void* self)
{
    static_cast<TTelnetClient*>(self)->HandleEvent(event);
}

void TTelnetClient::HandleEvent(telnet_event_t* event)
{
    switch (event->type) {
    case TELNET_EV_DATA:
        Received(event->data.buffer, static_cast<qsizetype>(event->data.size));
        break;
    case TELNET_EV_SEND:
        WriteAll(event->data.buffer, event->data.size);
        break;
    case TELNET_EV_TTYPE:
        // Answers only the server's request for the type, sending FTerminalType.
        if (event->ttype.cmd == TELNET_TTYPE_SEND)
            telnet_ttype_is(FTelnet, FTerminalType.constData());
        break;
    default:
        break;
    }
}

void TTelnetClient::WriteAll(const char* data, size_t size)
{
    // Sends until every byte is out: with 10 bytes and send taking 4, the next pass sends the
    // remaining 6. A full buffer waits up to FTimeout for room, else ETIMEDOUT; MSG_NOSIGNAL turns
    // a closed peer into an error instead of a SIGPIPE.
    while (size > 0 && Socket() >= 0) {
        const ssize_t written = ::send(Socket(), data, size, MSG_NOSIGNAL);
        if (written >= 0) {
            data += written;
            size -= static_cast<size_t>(written);
            continue;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            pollfd waiting { Socket(), POLLOUT, 0 };
            if (::poll(&waiting, 1, FTimeout) > 0)
                continue;
            SetError(ETIMEDOUT);
            return;
        }
        SetError(errno);
        return;
    }
}

bool TTelnetClient::ReadSome(int waitMs)
{
    pollfd waiting { Socket(), POLLIN, 0 };
    int ready = ::poll(&waiting, 1, waitMs);
    while (ready < 0 && errno == EINTR)
        ready = ::poll(&waiting, 1, waitMs);
    if (ready < 0) {
        SetError(errno);
        return false;
    }
    if (ready == 0)
        return false;
    char buffer[kSocketReadChunk];
    // A zero from recv means the peer shut down; a would-block or interrupted read still answers
    // true, though no bytes reached libtelnet.
    const ssize_t received = ::recv(Socket(), buffer, sizeof buffer, 0);
    if (received == 0) {
        SetPeerClosed();
        return false;
    }
    if (received < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return true;
        SetError(errno);
        return false;
    }
    telnet_recv(FTelnet, buffer, static_cast<size_t>(received));
    return true;
}
