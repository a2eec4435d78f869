#pragma once

#include <QString>

// Where the Firebird server of the server-kind tests listens and keeps its
// databases. "./do test" starts a private server and passes these through the
// environment (SKARVO_TEST_FB_PORT, SKARVO_TEST_FB_PASSWORD, SKARVO_TEST_FB_DATA);
// without them, a server on 127.0.0.1:3050 with the settings' default SYSDBA
// password.
namespace TestFirebirdServer {

QString Host();
int Port();
// "host/port", the form of the server address setting.
QString Address();
QString Password();
// Folder (with a trailing "/") in which the server account may create databases.
QString DataFolder();
// Why a test is skipped when nothing listens there.
QString NotRunningText();

} // namespace TestFirebirdServer
