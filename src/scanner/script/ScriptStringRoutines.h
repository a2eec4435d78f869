#pragma once

class TScriptLibrary;

// The string, conversion and arithmetic routines of SysUtils, StrUtils and
// Math that a parser needs, with Format and StringReplace.
void RegisterStringRoutines(TScriptLibrary& library);
