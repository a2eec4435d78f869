#pragma once

#include <QString>

// The parser scripts and the workbench's sample data live in the folder
// "scripts" under the program folder. Files are written as UTF-8 with a
// byte-order mark and CR LF line ends.
inline constexpr auto kScriptsFolder = "scripts";
inline constexpr auto kScanScriptFile = "scan.pas";
inline constexpr auto kSnooperScriptFile = "snooper.pas";
inline constexpr auto kScanSampleFile = "scan_data_test.txt";
inline constexpr auto kSnooperSampleFile = "snooper_data_test.txt";

// programFolder + "scripts/" + fileName.
QString ScriptsFilePath(const QString& programFolder, const QString& fileName);

// The file's text (UTF-8, a byte-order mark dropped; files of older
// installations in Windows-1250 read too); empty when the file is missing.
QString ReadScriptsFile(const QString& programFolder, const QString& fileName);

// A script, trimmed of leading and trailing blanks, written only into a
// file that already exists (a missing script file stays missing, so the
// built-in parser keeps working). True when written.
bool WriteScriptFile(const QString& programFolder, const QString& fileName, const QString& script);

// Sample data, written as they are; the file is created when missing.
// True when written.
bool WriteSampleFile(const QString& programFolder, const QString& fileName, const QString& text);
