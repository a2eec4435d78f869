#pragma once

#include "profiles/TConsoleLinkKind.h"

#include <QList>
#include <QString>

// One scanner profile: how to reach one radio and which interface to scan with.
struct TMikDev
{
    TMikDev() = default;
    TMikDev(QString aFileName, QString aName, QString aIP, QString aPort, QString aLogin, QString aPass,
            QString aInterfaceName, QString aCountry, bool aCheckBandFreq)
        : FileName(std::move(aFileName)), Name(std::move(aName)), IP(std::move(aIP)), Port(std::move(aPort)),
          Login(std::move(aLogin)), Pass(std::move(aPass)), InterfaceName(std::move(aInterfaceName)),
          Country(std::move(aCountry)), CheckBandFreq(aCheckBandFreq)
    {
    }

    bool operator==(const TMikDev&) const = default;

    // The profile file's name without folder, e.g. "device_0.mik".
    QString FileName;
    QString Name;
    QString IP;
    QString Port;
    QString Login;
    QString Pass;
    QString InterfaceName;
    // Regulatory country as the radio knows it; may be empty.
    QString Country;
    // Verify band and frequency range before each start.
    bool CheckBandFreq = false;
    TConsoleLinkKind LinkKind = TConsoleLinkKind::Telnet;
    // SSH only: a private key file to log in with; empty logs in with the password.
    QString KeyFile;
};

// The profiles in the order their files were found (or the rows were arranged).
using TMikDevList = QList<TMikDev>;
