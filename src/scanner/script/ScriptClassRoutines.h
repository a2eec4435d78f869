#pragma once

class TScriptLibrary;

// The basic object classes (TObject, TPersistent, TComponent) and the
// string lists (TStrings, TStringList).
void RegisterClassRoutines(TScriptLibrary& library);
