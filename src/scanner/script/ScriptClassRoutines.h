#pragma once

class TScriptLibrary;

// The basic object classes (TObject, TPersistent, TComponent), the string
// lists (TStrings, TStringList), the streams and the collections.
void RegisterClassRoutines(TScriptLibrary& library);
