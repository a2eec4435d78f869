#pragma once

#include "TConsoleLink.h"

#include <QByteArray>

struct telnet_t;
union telnet_event_t;

// The console over Telnet on a plain TCP socket (libtelnet does the option
// negotiation; the terminal type is announced when the server asks for it).
// Byte 255 goes out doubled. Log-in is the console's own dialogue: the name
// after "gin: ", the password after "ord: ".
class TTelnetClient final : public TConsoleLink
{
public:
    TTelnetClient();
    ~TTelnetClient() override;

    void SetTerminalType(const QByteArray& terminalType);

    bool Open(const QString& user, const QString& password) override;
    // Closes any previous connection first. False leaves the reason in LastError().
    bool Connect();
    void Close() override;
    bool IsConnected() const override;

protected:
    bool ReadSome(int waitMs) override;
    void SendBytes(const QByteArray& bytes) override;

private:
    static void OnTelnetEvent(telnet_t* telnet, telnet_event_t* event, void* self);
    void HandleEvent(telnet_event_t* event);
    void WriteAll(const char* data, size_t size);

    QByteArray FTerminalType = "dumb";
    telnet_t* FTelnet = nullptr;
};
