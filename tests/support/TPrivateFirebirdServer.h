#pragma once

#include <QString>
#include <QTemporaryDir>

// A Firebird server of a test's own (tools/firebird-test-server), on its own
// port and folder, for tests that stop and start the server: the shared
// server of the other server tests is left alone. Stopped when the object
// goes.
class TPrivateFirebirdServer
{
public:
    TPrivateFirebirdServer();
    ~TPrivateFirebirdServer();
    TPrivateFirebirdServer(const TPrivateFirebirdServer&) = delete;
    TPrivateFirebirdServer& operator=(const TPrivateFirebirdServer&) = delete;

    // False when the server could not be started (Why() says why).
    bool Start();
    // The server process ends; clients lose their connections.
    bool Stop();
    // The same server again: same port, password and databases.
    bool Resume();

    QString Why() const { return FWhy; }
    // "host/port", the form of the server address setting.
    QString Address() const;
    QString Password() const { return FPassword; }
    // Folder (with a trailing "/") in which the server may create databases.
    QString DataFolder() const { return FDataFolder; }

private:
    bool Run(const QString& command);

    QTemporaryDir FRoot;
    int FPort = 0;
    QString FPassword;
    QString FDataFolder;
    QString FWhy;
};
