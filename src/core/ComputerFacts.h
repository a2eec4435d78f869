#pragma once

#include <QString>

// The computer's network name, at most 15 characters; empty on failure.
QString GetComputerNameText();
// The name of the user running the program; empty on failure.
QString GetUserNameText();
// The process's resident memory in megabytes, as "%6.2f" in the user's
// locale; empty on failure.
QString GetProcessMemoryText();
