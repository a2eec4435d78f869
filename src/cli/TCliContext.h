#pragma once

#include "TConsoleUi.h"

#include <memory>

class TSession;

// What every command works with: the console's answers to the database
// work's questions and, once a command needs it, the program folder's
// session connected to its database.
class TCliContext
{
public:
    TCliContext();
    ~TCliContext();

    TConsoleUi& Ui() { return FUi; }
    // The session with the program folder's database open. A folder without
    // its database ends the command with a failure: reading it would only
    // make an empty one (a wrong --home). A database that cannot be opened
    // (also one another program holds) ends the command with a failure; an
    // older schema is upgraded, and said so on stderr.
    TSession& Session();
    // The same for the commands that store data: a missing database is made.
    TSession& SessionMakingDatabase();
    // The session before connecting (restores of a database that does not open).
    TSession& Unconnected();
    // A refused question ends the command with a user error, else a failure
    // with the last message the work showed (or what).
    [[noreturn]] void Fail(const QString& what);

private:
    TSession& Connected();

    TConsoleUi FUi;
    std::unique_ptr<TSession> FSession;
    bool FConnected = false;
};
