#pragma once

#include <QByteArray>
#include <QString>
#include <mutex>

struct telnet_t;
union telnet_event_t;

// A Telnet client over a plain TCP socket (libtelnet does the option
// negotiation; the terminal type is announced when the server asks for it).
// Text goes out in the radio's single-byte code page with byte 255 doubled and
// comes back decoded from it.
//
// The last error is the errno value of the last operation (0 after a success);
// a read that meets the end of the stream records EPIPE, a read that times out
// ETIMEDOUT. Not thread-safe, except Abort(), which any thread may call to make
// a blocked read return at once.
class TTelnetClient
{
public:
    TTelnetClient();
    ~TTelnetClient();
    TTelnetClient(const TTelnetClient&) = delete;
    TTelnetClient& operator=(const TTelnetClient&) = delete;

    void SetTarget(const QString& host, const QString& port);
    void SetTerminalType(const QByteArray& terminalType);
    // Receive timeout of WaitFor and RecvTerminated, also the connect timeout.
    void SetTimeout(int milliseconds);
    int Timeout() const;

    // Closes any previous connection first. False leaves the reason in LastError().
    bool Connect();
    void Close();
    void Abort();
    bool IsConnected() const;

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
    QString LastErrorDesc() const;
    void ResetLastError();

    // Everything received since it was last emptied (newest part kept when it
    // grows past its cap).
    QString ReceiveLog() const;
    void ClearReceiveLog();

private:
    static void OnTelnetEvent(telnet_t* telnet, telnet_event_t* event, void* self);
    void HandleEvent(telnet_event_t* event);
    void WriteAll(const char* data, size_t size);
    // Reads what arrives within waitMs into the pending buffer; false on end
    // of stream, an error or when nothing came.
    bool ReadSome(int waitMs);
    qsizetype ReadUntil(const QByteArray& needle);

    QString FHost;
    QString FPort;
    QByteArray FTerminalType = "dumb";
    int FTimeout = 5000;
    int FSocket = -1;
    mutable std::mutex FSocketCS;
    telnet_t* FTelnet = nullptr;
    bool FPeerClosed = false;
    int FLastError = 0;
    QByteArray FPending;
    QByteArray FReceiveLog;
};
