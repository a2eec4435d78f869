#pragma once

#include "ScriptValue.h"
#include "TScriptSignature.h"

#include <memory>
#include <vector>

class TScriptStmt;

// A procedure or function of the script, or its main block (number 0).
// Value and const parameters, locals and Result live in slots; var
// parameters are references to the caller's variables.
// The routine, its statements (ScriptStatements) and the expressions
// (ScriptExpressions) are one unit: statements evaluate expressions and a call
// expression runs a routine's statements, so evaluation recurses through all three.
struct TScriptRoutine
{
    TScriptRoutine();
    ~TScriptRoutine();

    int Number = 0;
    TScriptSignature Signature;
    // Per parameter: its slot, or its reference index for a var parameter.
    std::vector<int> ParamSlots;
    // The starting value of every slot (locals start empty or zero).
    std::vector<TScriptValue> SlotInit;
    int RefCount = 0;
    int ResultSlot = -1;
    std::unique_ptr<TScriptStmt> Body;
};
