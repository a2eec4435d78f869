/*
 * Defines the constructor and destructor here, where the statement type is complete enough for
 * unique_ptr to destroy it.
 */
#include "TScriptRoutine.h"

#include "ScriptStatements.h"

TScriptRoutine::TScriptRoutine() = default;
TScriptRoutine::~TScriptRoutine() = default;
