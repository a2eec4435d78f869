#pragma once

#include "CliTable.h"
#include "browse/SearchCriteria.h"
#include "browse/SearchRecords.h"

#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

// Reads one command's arguments (after the command's name) with its
// options; --help prints the command's help and ends the program. A bad
// option or a wrong number of positional arguments is a user error.
void ParseCommandArguments(QCommandLineParser& parser, const QStringList& arguments, const QString& command,
    const QString& description, int minPositional, int maxPositional);

// "dd.mm.yyyy" or "yyyy-mm-dd"; a day that does not exist is a user error.
QDate ParseDateArgument(const QString& text, const QString& option);
// A whole MAC address (six hexadecimal pairs, ":" or "-" between them), upper case.
QString ParseMacArgument(const QString& text);
// A positive record id.
int64_t ParseIdArgument(const QString& text, const QString& what);

// --table (default), --csv, --json.
void AddFormatOptions(QCommandLineParser& parser);
TCliFormat FormatOption(const QCommandLineParser& parser);

// The search page's criteria as options.
void AddSearchOptions(QCommandLineParser& parser);
bool HasSearchOption(const QCommandLineParser& parser);
// The filter of the options; unreadable values are user errors.
TSearchFilter SearchFilterOf(const QCommandLineParser& parser);
// The criteria of the options for that command; unreadable values are user errors.
TSearchCriteria SearchCriteriaOf(const QCommandLineParser& parser, const QString& command);
