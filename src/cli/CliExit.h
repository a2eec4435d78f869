#pragma once

#include <QString>
#include <stdexcept>

// Exit statuses of skarvo-cli.
enum TCliExit : int {
    ceOk = 0,
    // Bad input or a question the options do not answer: nothing was changed.
    ceUserError = 1,
    // The database or a file failed.
    ceFailure = 2,
};

// Ends a command with its exit status and one line for stderr.
class TCliError : public std::runtime_error
{
public:
    TCliError(TCliExit status, const QString& message)
        : std::runtime_error(message.toStdString())
        , Status(status)
    {
    }
    const TCliExit Status;
};
