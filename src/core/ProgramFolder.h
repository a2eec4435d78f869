#pragma once

#include <QString>

// The folder every relative run-time path lives under, with a trailing "/".
// It is the folder of the program file, unless SKARVO_HOME names another one
// (tests, the demo and packaged installs use that).
QString ProgramFolder();

// ProgramFolder() + relative; an absolute path stays as it is.
QString ProgramPath(const QString& relative);
