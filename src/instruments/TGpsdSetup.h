#pragma once

#include <QString>

// Where gpsd listens, as the settings keep it: "host:port", an IPv6 address
// in brackets ("[::1]:2947"); without a port gpsd's own 2947.
struct TGpsdSetup
{
    static constexpr int kDefaultPort = 2947;

    QString Host;
    int Port = kDefaultPort;

    // A host name or address and a port from 1 to 65535.
    bool Valid() const;
    QString Text() const;

    static TGpsdSetup Parse(const QString& text);
};
