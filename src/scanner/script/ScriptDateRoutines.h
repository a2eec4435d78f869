#pragma once

class TScriptLibrary;

// The date and time routines with their classic declarations; TDateTime is
// a Double counting days since 30 December 1899, the fraction being the
// time of day.
void RegisterDateRoutines(TScriptLibrary& library);
