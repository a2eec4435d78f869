#pragma once

#include <QString>
#include <functional>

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

// A checksum of what a file holds. A kind of file the program changes merely by
// reading it (a language file is a database) needs one of its content.
using TContentChecksum = std::function<QByteArray(const QString& path)>;

// Hex SHA-256 of a file's bytes; empty when it cannot be read.
QByteArray FileChecksum(const QString& path);

// A later start of an installed program brings in what a newer installation
// ships. The folder's "shipped.list" keeps, for each shipped file copied in,
// the shipped file's checksum and the copy's content checksum: a copy whose
// content is still the same is replaced by a newer shipped file; a file the
// user changed or removed stays as the user left it; a shipped file the folder
// never had is added. A file from before the list was kept counts as shipped
// only when it is equal to the installed one, so no file of unknown origin is
// replaced. Nothing else in the folder is touched. False with error set when a
// file could not be written.
bool RefreshProgramFolder(
    const QString& folder, const QString& defaults, const TContentChecksum& content, QString* error);

// The start-up of a program found by the facts: when it is an installed one,
// its program folder is made from the defaults (SeedProgramFolder), and, with
// a content checksum, brought up to them (RefreshProgramFolder). False with
// error set on a failure.
bool PrepareProgramFolder(const TProgramFolderFacts& facts, const QString& defaults,
    const TContentChecksum& content, QString* error);

// PrepareProgramFolder for this program and the installed defaults; a failure
// is printed to standard error and start-up goes on (the database's own
// messages then tell the user). The window, which reads the shipped files,
// brings the folder up to them; skarvo-cli only makes a missing folder.
void PrepareProgramFolder(const TContentChecksum& content = {});
