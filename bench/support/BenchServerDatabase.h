#pragma once

#include "BenchDatabase.h"
#include "TestFirebirdServer.h"
#include "database/TDbConnection.h"
#include "database/fb/FbAttachment.h"
#include "database/fb/FbError.h"
#include "settings/TNastaveni.h"

#include <QString>
#include <functional>

// Points the settings at a fresh main database named fileName on the
// private Firebird server of the tests, runs work on a connection to it and
// drops the database again. Returns why the work could not run (no server,
// no database), or an empty text when it ran.
inline QString WithServerDatabase(
    TNastaveni& settings, const QString& fileName, const std::function<void(TDbConnection&)>& work)
{
    settings.DbConnectionKind = dckServer;
    settings.DbServerAddress = TestFirebirdServer::Address();
    settings.DbPassword = TestFirebirdServer::Password();
    settings.DbServerDatabase = TestFirebirdServer::DataFolder() + fileName;
    TSilentUi ui;
    TDbConnection connection(settings, ui);
    const TFbConnectParams params = connection.ConnectParams(connection.ServerDatabaseText());
    try {
        TFbAttachment probe;
        probe.Attach(params);
    } catch (const TFbError& error) {
        if (error.IsNetworkError())
            return TestFirebirdServer::NotRunningText() + QStringLiteral(": ")
                + QString::fromUtf8(error.what());
    }
    QString skipped;
    if (connection.ConnectToDatabase(false))
        work(connection);
    else
        skipped = QStringLiteral("the database could not be created on the server");
    connection.DisconnectDatabase();
    try {
        TFbAttachment database;
        database.Attach(params);
        database.Drop();
    } catch (const TFbError&) {
        // Never made.
    }
    return skipped;
}
