#pragma once

#include "TLinkRefusal.h"

#include <QByteArray>
#include <QString>
#include <QVariantList>
#include <mutex>

// A connection to the radio's console, whatever carries it (Telnet, SSH):
// what the scanner link needs of it. The byte stream from the radio is
// buffered here; the carrier only moves bytes.
//
// Text goes out in the radio's single-byte code page and comes back decoded
// from it. The last error is an errno value (0 after a success); a read that
// meets the end of the stream records EPIPE, a read that times out ETIMEDOUT.
// Not thread-safe, except Abort(), which any thread may call to make a blocked
// read return at once.
class TConsoleLink
{
public:
    virtual ~TConsoleLink() = default;
    TConsoleLink(const TConsoleLink&) = delete;
    TConsoleLink& operator=(const TConsoleLink&) = delete;

    void SetTarget(const QString& host, const QString& port);
    // Receive timeout of WaitFor and RecvTerminated, also the connect timeout.
    void SetTimeout(int milliseconds);
    int Timeout() const;

    // Connects (closing any previous connection) and logs in with user (the
    // console's log-in options after "+" included) and password. True when
    // the console is reached; whether the log-in was accepted shows in the
    // prompt that follows (Telnet), or is known already (SSH). False leaves
    // the reason in LastError() and LastErrorDesc().
    virtual bool Open(const QString& user, const QString& password) = 0;
    virtual void Close() = 0;
    // Any thread: shuts the socket under the link down, so that a blocked
    // read or write returns at once.
    void Abort();
    virtual bool IsConnected() const = 0;

    void Send(const QString& text);
    // Reads until text arrives (it is consumed); true only when it arrived
    // with at least one character before it.
    bool WaitFor(const QString& text);
    // Reads until terminator arrives and returns what came before it (the
    // terminator is consumed); empty text and ETIMEDOUT when time runs out.
    QString RecvTerminated(const QString& terminator);
    // Reads and drops whatever is waiting, then resets the last error.
    void Purge();

    int LastError() const;
    // The carrier's own words when it has them (a refused host key, the
    // server's reason for a refused log-in), else the errno text.
    QString LastErrorDesc() const;
    // The carrier's words as a format text of the program (Czech, for the
    // translation) and its arguments; empty when it has none.
    QString LastErrorFormat() const { return FErrorFormat; }
    QVariantList LastErrorArguments() const { return FErrorArguments; }
    // Set with the last error when the user's side refused the link (a host
    // key, a key passphrase); None otherwise.
    TLinkRefusal LastRefusal() const { return FRefusal; }
    void ResetLastError();

    // Everything received since it was last emptied (newest part kept when it
    // grows past its cap).
    QString ReceiveLog() const;
    void ClearReceiveLog();

protected:
    TConsoleLink() = default;

    // Waits up to waitMs for bytes from the radio and hands them to
    // Received(); false on end of stream (PeerClosed), an error (SetError)
    // or when nothing came.
    virtual bool ReadSome(int waitMs) = 0;
    virtual void SendBytes(const QByteArray& bytes) = 0;

    void Received(const char* data, qsizetype size);
    void SetError(int error, const QString& format = QString(), const QVariantList& arguments = {});
    // After SetError, which clears it.
    void SetRefusal(TLinkRefusal refusal) { FRefusal = refusal; }
    void SetPeerClosed();
    bool PeerClosed() const { return FPeerClosed; }
    // Forgets the stream of the previous connection.
    void ResetStream();
    // The socket under the link, for Abort() from another thread: set when
    // connected, -1 when gone. CloseSocket closes it too (a carrier whose
    // library owns the socket sets -1 instead).
    void SetSocket(int socket);
    void CloseSocket();
    // On the link's own thread.
    int Socket() const { return FSocket; }

    QString FHost;
    QString FPort;
    int FTimeout = 5000;

private:
    mutable std::mutex FSocketCS;
    int FSocket = -1;

    qsizetype ReadUntil(const QByteArray& needle);
    bool CanUse(int closedError);

    bool FPeerClosed = false;
    int FLastError = 0;
    QString FErrorFormat;
    QVariantList FErrorArguments;
    TLinkRefusal FRefusal = TLinkRefusal::None;
    QByteArray FPending;
    QByteArray FReceiveLog;
};
