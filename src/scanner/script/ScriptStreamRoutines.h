#pragma once

class TScriptClass;
class TScriptLibrary;

// The streams (TStream, TMemoryStream, TStringStream) and the stream
// methods of the string lists. Streams live in memory only.
void RegisterStreamRoutines(TScriptLibrary& library, TScriptClass& persistent, TScriptClass& strings);
