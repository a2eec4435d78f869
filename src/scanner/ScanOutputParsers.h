#pragma once

#include "TMikrotikIntefaceInforation.h"

#include <QStringList>

// The built-in parsers of the radio's two displays. Each cuts the device lines
// of one screen (terminal codes already removed) at the positions where the
// column titles stand in the header line and appends one prepared device line
// ("||" delimiter) per device to prepared.
//
// The column positions live in begins: they are detected from the first
// header line met while begins[0] is -1 and kept for the rest of the run.

// Device lines are the non-blank lines between a line with "ADDRESS" (the
// header) and the key-help footer ("-- ["). A screen needs its own header.
void ParseScanOutput(const QStringList& screen, TSectionBegins& begins, QStringList& prepared);

// Every line that is not blank, not the command echo ("/..."), not the flag
// legend, the footer or a header is a station line. While no header has been
// seen in the run no line can be cut, and the screen yields nothing.
void ParseSnooperOutput(const QStringList& screen, TSectionBegins& begins, QStringList& prepared);
