#pragma once

#include <QString>

// The folder every relative run-time path lives under, with a trailing "/".
// SKARVO_HOME names it when set (tests, the demo). Otherwise a program
// installed in the system's program folder (a package's /usr/bin/skarvo)
// keeps its files in the user's data folder, $XDG_DATA_HOME/skarvo
// (~/.local/share/skarvo); any other program file (a build tree, the copy
// "./do run" makes) uses the folder it lies in.
QString ProgramFolder();

// ProgramFolder() + relative; an absolute path stays as it is.
QString ProgramPath(const QString& relative);

// The facts ProgramFolder() decides by; an empty Home means SKARVO_HOME is
// not set.
struct TProgramFolderFacts
{
    QString Home;
    QString ProgramDir;
    QString InstalledBinDir;
    QString DataHome;
};

// ProgramFolder()'s rule on the given facts (no trailing "/"). The program
// counts as installed when its folder is the installed program folder, both
// with their links resolved.
QString ChooseProgramFolder(const TProgramFolderFacts& facts);

// An installed program's first start: a program folder that does not exist
// yet is made as a copy of the installed read-only defaults (parser scripts,
// sample data, the vendor list, language files). The copy is written beside
// it and renamed into place when whole, so an interrupted start leaves no
// half folder; an existing folder, and whatever the user keeps in it, is
// never touched. Without defaults nothing is made (the program then makes the
// folders it needs itself). False with error set when the copy failed.
bool SeedProgramFolder(const QString& folder, const QString& defaults, QString* error);

// Runs SeedProgramFolder for ProgramFolder() from the installed defaults
// when this program is an installed one; a failure is printed to standard
// error and start-up goes on (the database's own messages then tell the user).
void PrepareProgramFolder();
